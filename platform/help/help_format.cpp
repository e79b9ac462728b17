// The parser of the help file format; the rules are in help_format.h.
#include "help_format.h"

#include <algorithm>
#include <cstdio>

namespace platform::help {

// Turns the text of a help file into a HelpDocument, or into one error message with its line
// number. parseHelpFile gives the text to a fresh Parser, whose run cuts it into lines and hands
// each to line, which passes directives and topic text on to their own methods. These add to doc_,
// mostly to its last topic, so a #topic line must come before the text and the #context that
// belong to it. Links and #contents may name topics further down, so finish checks them after the
// last line. The first failure ends the parse.
bool sameId(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Changes only A to Z; bytes above 0x7F, such as accented capitals in Windows-1252, stay as they
// are, whatever the locale.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Scans in file order and returns a pointer into topics, so it is good only until topics grows or
// the document is moved or destroyed.
const Topic* HelpDocument::find(std::string_view id) const {
    auto it = std::find_if(topics.begin(), topics.end(),
                           [&](const Topic& t) { return sameId(t.id, id); });
    return it == topics.end() ? nullptr : &*it;
}

const Topic* HelpDocument::findContext(long context) const {
    // A topic without a #context is passed over, even when the number asked for is 0.
    auto it = std::find_if(topics.begin(), topics.end(),
                           [&](const Topic& t) { return t.context && *t.context == context; });
    return it == topics.end() ? nullptr : &*it;
}

// Needs at least one topic, as topics.front() is undefined on an empty list; finish refuses a file
// without topics, so a parsed document meets this.
const Topic& HelpDocument::contents() const {
    const Topic* t = find(contentsId);
    return t != nullptr ? *t : topics.front();
}

namespace {

constexpr std::string_view blanks = " \t";

// The result is a view into the caller's text and lives no longer than that text. Without the
// early return for an all-blank text, npos would go to substr, which throws.
std::string_view trim(std::string_view s) {
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The ranges are spelled out so that the answer does not hang on the locale, and an accented
// letter is refused.
bool validId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

// A short, printable form of a text for a message.
std::string shown(std::string_view s) {
    // Counts bytes: an id of 41 characters is shown as its first 40 and "...".
    constexpr std::size_t most = 40;
    return s.size() <= most ? std::string(s) : std::string(s.substr(0, most)) + "...";
}

// The first word of a text and the rest after it, both trimmed.
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
    // topicLine relies on the second half keeping its inner blanks: "read  Read a file" gives
    // "read" and "Read a file". A single word gives an empty rest, and an empty text gives two
    // empty views.
    s = trim(s);
    auto end = s.find_first_of(blanks);
    if (end == std::string_view::npos) {
        return {s, {}};
    }
    return {s.substr(0, end), trim(s.substr(end))};
}

// A link waiting for finish to look up its target; the line is kept so that the message can point
// at the link itself.
struct PendingLink {
    std::string target;
    int line;
};

// Serves for one run: nothing resets the fields, and a successful run moves doc_ out.
class Parser {
  public:
    ParseResult run(std::string_view text);

  private:
    bool fail(int line, std::string message) {
        if (errorText_.empty()) {
            errorLine_ = line;
            errorText_ = line > 0 ? "Line " + std::to_string(line) + ": " + message : message;
        }
        return false;
    }
    bool line(int number, std::string_view text);
    bool directive(int number, std::string_view text);
    bool topicLine(int number, std::string_view args);
    bool contextLine(int number, std::string_view args);
    bool textLine(int number, std::string_view text);
    bool inlineRuns(int number, std::string_view text, std::vector<Run>& runs);
    bool linkRun(int number, std::string_view text, std::size_t& at, bool bold,
                 std::vector<Run>& runs);
    bool finish();

    HelpDocument doc_;
    // 0 until the directive is seen; afterwards its line, both for refusing a second one and for
    // naming the first in that message.
    int titleLine_ = 0;
    int contentsLine_ = 0;
    // True only while the last topic has at least one block, because textLine then calls
    // blocks.back() without a test.
    bool blockOpen_ = false; // the last block takes continuation lines
    std::vector<PendingLink> links_;
    int errorLine_ = 0;
    std::string errorText_;
};

// Joins plain text to the run before it when both are equally bold, so "a", " " and "b" end as the
// one run "a b". A link always gets a run of its own, since its index must stay with its own
// words.
void addRun(std::vector<Run>& runs, std::string text, bool bold, int link) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().bold == bold && runs.back().link == link && link < 0) {
        runs.back().text += text;
        return;
    }
    runs.push_back(Run{std::move(text), bold, link});
}

ParseResult Parser::run(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3); // a byte-order mark some editors put first
    }
    // Everything from the Ctrl+Z on is dropped before lines are cut, so bytes after it cannot
    // cause an error.
    if (auto eof = text.find('\x1A'); eof != std::string_view::npos) {
        text = text.substr(0, eof);
    }
    int number = 0;
    std::size_t at = 0;
    bool ok = true;
    // A line feed at the very end leaves at equal to the size, so no extra empty line is counted
    // after it.
    while (ok && at < text.size()) {
        auto end = text.find('\n', at);
        // Without a further line feed the count is npos, and substr then takes all that is left.
        std::string_view raw = text.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        ++number;
        // Takes off one CR only; a second one stays in the line and is refused there as control
        // character 0x0D.
        if (raw.ends_with('\r')) {
            raw.remove_suffix(1);
        }
        ok = line(number, raw);
    }
    if (ok) {
        ok = finish();
    }
    ParseResult result;
    if (ok) {
        result.document = std::move(doc_);
    } else {
        result.errorLine = errorLine_;
        result.error = errorText_;
    }
    return result;
}

bool Parser::line(int number, std::string_view raw) {
    // Measured before trimming and before comments are recognised, so blanks and comment lines
    // count too: 8192 bytes pass, 8193 fail.
    if (raw.size() > maxLineLength) {
        return fail(number,
                    "the line is longer than " + std::to_string(maxLineLength) + " characters.");
    }
    for (char c : raw) {
        // Where char is signed, a byte such as 0x95 would be negative and pass for a control
        // character without this cast.
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "%02X", byte);
            return fail(number, std::string("the line holds the control character 0x") + code +
                                    "; this is not a text file.");
        }
    }
    std::string_view text = trim(raw);
    if (text.empty()) {
        blockOpen_ = false;
        return true;
    }
    // Returns without touching blockOpen_, so a comment between two lines of a paragraph does not
    // split it. The text is trimmed by now, so an indented ";" counts as well.
    if (text.front() == ';') {
        return true;
    }
    // "##" is a heading and goes to textLine, as does "\#", which begins with a backslash. Closing
    // the block matters most for #topic: the new topic has no blocks, and a continuation line
    // would have nothing to join.
    if (text.front() == '#' && !text.starts_with("##")) {
        blockOpen_ = false;
        return directive(number, text);
    }
    return textLine(number, text);
}

bool Parser::directive(int number, std::string_view text) {
    auto [word, args] = firstWord(text);
    // Directive words are compared exactly, unlike ids, so "#Title" is reported as unknown.
    if (word == "#title") {
        if (titleLine_ != 0) {
            return fail(number, "a second #title (the first is on line " +
                                    std::to_string(titleLine_) + ").");
        }
        if (!doc_.topics.empty()) {
            return fail(number, "#title must come before the first #topic.");
        }
        if (args.empty()) {
            return fail(number, "#title needs the title after it.");
        }
        titleLine_ = number;
        doc_.title = args;
        return true;
    }
    if (word == "#contents") {
        if (contentsLine_ != 0) {
            return fail(number, "a second #contents (the first is on line " +
                                    std::to_string(contentsLine_) + ").");
        }
        // Only the form of the id is checked here, since its topic may come later in the file.
        auto [id, rest] = firstWord(args);
        if (!validId(id) || !rest.empty()) {
            return fail(number,
                        "#contents needs one topic id (letters, digits, \"-\", \"_\", \".\").");
        }
        contentsLine_ = number;
        doc_.contentsId = id;
        return true;
    }
    if (word == "#topic") {
        return topicLine(number, args);
    }
    if (word == "#context") {
        return contextLine(number, args);
    }
    return fail(
        number,
        "unknown directive \"" + shown(word) +
            "\" (known: #title, #contents, #topic, #context; \\# starts a text line with #).");
}

bool Parser::topicLine(int number, std::string_view args) {
    auto [id, title] = firstWord(args);
    // An id alone is not enough: "#topic read" leaves the title empty and fails here.
    if (id.empty() || title.empty()) {
        return fail(number, "#topic needs an id and a title: #topic <id> <title>.");
    }
    if (!validId(id)) {
        return fail(number, "the topic id \"" + shown(id) +
                                "\" may hold only letters, digits, \"-\", \"_\" and \".\".");
    }
    // find ignores case, so "Read" after "read" is a duplicate.
    if (const Topic* earlier = doc_.find(id)) {
        return fail(number, "the topic \"" + shown(id) + "\" is defined twice (first on line " +
                                std::to_string(earlier->line) + ").");
    }
    Topic topic;
    topic.id = id;
    topic.title = title;
    topic.line = number;
    doc_.topics.push_back(std::move(topic));
    return true;
}

bool Parser::contextLine(int number, std::string_view args) {
    if (doc_.topics.empty()) {
        return fail(number, "#context belongs inside a topic.");
    }
    Topic& topic = doc_.topics.back();
    // Nine digits reach at most 999999999, which fits a 32-bit long, so stol cannot throw. A sign
    // is no digit, so "-1" is refused, and so is an empty argument.
    bool digits =
        !args.empty() && args.size() <= 9 &&
        std::all_of(args.begin(), args.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        return fail(number, "#context needs a number of at most 9 digits.");
    }
    long value = std::stol(std::string(args));
    if (topic.context) {
        return fail(number, "the topic \"" + topic.id + "\" has a #context already.");
    }
    // Searched before topic.context is set; the other way round the search would find this very
    // topic.
    if (const Topic* other = doc_.findContext(value)) {
        return fail(number, "the context number " + std::to_string(value) +
                                " belongs to the topic \"" + other->id + "\" already.");
    }
    topic.context = value;
    return true;
}

bool Parser::textLine(int number, std::string_view text) {
    if (doc_.topics.empty()) {
        return fail(number, "text before the first #topic line.");
    }
    Topic& topic = doc_.topics.back();
    BlockKind kind = BlockKind::Paragraph;
    bool continues = blockOpen_;
    // No blank is needed after the "##", and a heading begins a new block even straight after a
    // paragraph line.
    if (text.starts_with("##")) {
        kind = BlockKind::Heading;
        text = trim(text.substr(2));
        continues = false;
    } else if (text == "-" || text.starts_with("- ")) {
        kind = BlockKind::Bullet;
        text = trim(text.substr(1));
        continues = false;
    }
    std::vector<Run> runs;
    if (!inlineRuns(number, text, runs)) {
        return false;
    }
    if (continues) {
        auto& into = topic.blocks.back().runs;
        // The line break becomes one space: "Help shows" and "you topics" end as "Help shows you
        // topics". Link indexes stay right because both lines belong to the same topic.
        addRun(into, " ", false, -1);
        for (auto& r : runs) {
            addRun(into, std::move(r.text), r.bold, r.link);
        }
    } else {
        topic.blocks.push_back(Block{kind, std::move(runs)});
    }
    // Text on the line after a heading must start a paragraph of its own.
    blockOpen_ = kind != BlockKind::Heading;
    return true;
}

bool Parser::inlineRuns(int number, std::string_view text, std::vector<Run>& runs) {
    bool bold = false;
    std::string plain;
    // Has to run before bold changes, as it stores the gathered text with the present value: "a
    // **b** c" gives "a ", bold "b" and " c". The clear is needed because a moved-from string has
    // no certain content.
    auto flush = [&] {
        addRun(runs, std::move(plain), bold, -1);
        plain.clear();
    };
    std::size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        // A backslash that ends the line has nothing to escape and is kept as a plain character by
        // the last branch.
        if (c == '\\' && at + 1 < text.size()) {
            plain += text[at + 1];
            at += 2;
        } else if (c == '*' && text.substr(at).starts_with("**")) {
            flush();
            bold = !bold;
            at += 2;
        } else if (c == '{') {
            flush();
            if (!linkRun(number, text, at, bold, runs)) {
                return false;
            }
        } else if (c == '}') {
            return fail(number, "\"}\" without \"{\" before it (write \\} for the character).");
        } else {
            // Tabs become spaces because the layout splits words at spaces alone.
            plain += c == '\t' ? ' ' : c;
            ++at;
        }
    }
    if (bold) {
        return fail(number, "bold text is not closed with \"**\" on this line.");
    }
    flush();
    return true;
}

// A link from the "{" at `at`; leaves `at` after its "}".
bool Parser::linkRun(int number, std::string_view text, std::size_t& at, bool bold,
                     std::vector<Run>& runs) {
    std::string shownText;
    std::string target;
    bool inTarget = false;
    std::size_t i = at + 1;
    for (; i < text.size() && text[i] != '}'; ++i) {
        char c = text[i];
        // The escaped character is stepped over, so "\}" does not end the link and "\|" does not
        // split it. A second bare "|" lands in the target, which validId then refuses.
        if (c == '\\' && i + 1 < text.size()) {
            c = text[++i];
        } else if (c == '|' && !inTarget) {
            inTarget = true;
            continue;
        } else if (c == '{') {
            return fail(number, "a link holds another \"{\".");
        }
        (inTarget ? target : shownText) += c == '\t' ? ' ' : c;
    }
    if (i >= text.size()) {
        return fail(number, "a link is not closed with \"}\" on this line.");
    }
    std::string_view label = trim(shownText);
    std::string_view id = trim(target);
    if (!inTarget || label.empty() || id.empty()) {
        return fail(number, "a link needs a text and a topic id: {Text|topic-id}.");
    }
    if (!validId(id)) {
        return fail(number, "the link's topic id \"" + shown(id) +
                                "\" may hold only letters, digits, \"-\", \"_\" and \".\".");
    }
    Topic& topic = doc_.topics.back();
    // Taken before the id is added, so it is the place the id is about to get: 0 for the topic's
    // first link. Viewer code uses this index to look up the target.
    int index = static_cast<int>(topic.links.size());
    topic.links.emplace_back(id);
    links_.push_back(PendingLink{std::string(id), number});
    runs.push_back(Run{std::string(label), bold, index});
    at = i + 1;
    return true;
}

bool Parser::finish() {
    if (doc_.topics.empty()) {
        return fail(0,
                    "The file holds no topic: a topic begins with a line \"#topic <id> <title>\".");
    }
    // Goes in file order, so the first broken link is the one reported.
    for (const auto& link : links_) {
        if (doc_.find(link.target) == nullptr) {
            return fail(link.line, "the link goes to \"" + shown(link.target) +
                                       "\", which is no topic of this file.");
        }
    }
    if (contentsLine_ != 0 && doc_.find(doc_.contentsId) == nullptr) {
        return fail(contentsLine_, "#contents names \"" + shown(doc_.contentsId) +
                                       "\", which is no topic of this file.");
    }
    // Together with the check above, this makes contentsId name a real topic in every document
    // handed out.
    if (contentsLine_ == 0) {
        doc_.contentsId = doc_.topics.front().id;
    }
    return true;
}

} // namespace

ParseResult parseHelpFile(std::string_view text) {
    return Parser().run(text);
}

} // namespace platform::help
