// The help file format of the platform: plain Windows-1252 text, read by a pure parser.
//
//   ; a line that begins with ";" is a comment
//   #title Vellory                 the file's title; the viewer's caption is title + " Help"
//   #contents contents             the topic Contents shows (default: the first topic)
//   #topic contents Contents       starts a topic: an id, then the title shown above its text
//   #context 12                    (inside a topic) a number that HELP_CONTEXT finds it by
//
// In a topic, lines of text join into paragraphs; a blank line ends a paragraph.
//   ## Heading                     a heading line, drawn in bold
//   - item                         a bullet item; following lines continue it
//   **bold**                       bold text within a line
//   {Read a file|read}             a link: the text shown, then the id of the topic it opens
//   \x                             the character x as it is (\{ \} \| \* \# \\)
//
// Ids are letters, digits, "-", "_" and "."; case does not matter. Lines end in CR LF or LF;
// a Ctrl+Z ends the file. A file breaks a rule on a line: the parser says which line and why.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::help {

// Longest line taken, in bytes.
constexpr std::size_t maxLineLength = 8192;

struct Run {
    std::string text;
    bool bold = false;
    int link = -1; // index into Topic::links, -1 for plain text
};

enum class BlockKind { Paragraph, Heading, Bullet };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::vector<Run> runs;
};

struct Topic {
    std::string id;
    std::string title;
    std::optional<long> context;
    int line = 0; // where its #topic line is
    std::vector<Block> blocks;
    std::vector<std::string> links; // target ids, in the order the links appear
};

struct HelpDocument {
    std::string title;
    std::string contentsId; // always names a topic
    std::vector<Topic> topics;

    const Topic* find(std::string_view id) const;
    const Topic* findContext(long context) const;
    const Topic& contents() const;
};

struct ParseResult {
    std::optional<HelpDocument> document;
    int errorLine = 0; // 1-based; 0 for a fault of the whole file
    std::string error; // "Line 12: ..." or a sentence about the whole file
};

ParseResult parseHelpFile(std::string_view text);

// Ids compare without regard to case (ASCII letters).
bool sameId(std::string_view a, std::string_view b);
// A text with its ASCII capitals made small, as titles are compared.
std::string lowerAscii(std::string_view s);

} // namespace platform::help
