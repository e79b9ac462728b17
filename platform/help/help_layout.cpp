// Word wrap: words are kept whole where they fit, runs of one style and link on a line are
// drawn as one piece, and a word wider than the whole line is broken between characters.
#include "help_layout.h"

#include <algorithm>

namespace platform::help {

namespace {

// Wraps a topic into lines of positioned pieces and answers which link lies at a point and which
// rows a link covers. layoutTopic takes the blocks in order: wordsOf cuts a block's runs into
// words, and a Filler places them on the last line of the shared TopicLayout, adding lines as they
// fill. Each block needs startBlock first, then place for its words, then endBlock, whose result
// is where the next block's spacing starts. Coordinates belong to the whole unscrolled text, so
// callers add their scroll position before asking linkAt.
struct Segment {
    std::string text;
    Style style;
    int link;
};

// A word: no blank inside; it may change style or link in the middle ("**bold**,").
struct Word {
    std::vector<Segment> segments;
};

// inWord outlives the end of a run, so "**bold**," becomes one word of two segments and is not
// wrapped before the comma. Runs of spaces give no empty words.
std::vector<Word> wordsOf(const Block& block) {
    std::vector<Word> words;
    bool inWord = false;
    for (const Run& run : block.runs) {
        Style style = block.kind == BlockKind::Heading ? Style::Heading
                      : run.bold                       ? Style::Bold
                                                       : Style::Text;
        bool newSegment = true;
        for (char c : run.text) {
            if (c == ' ') {
                inWord = false;
                continue;
            }
            if (!inWord) {
                words.emplace_back();
                inWord = true;
                newSegment = true;
            }
            if (newSegment) {
                words.back().segments.push_back(Segment{{}, style, run.link});
                newSegment = false;
            }
            words.back().segments.back().text += c;
        }
    }
    return words;
}

// Keeps the pen for one layout: the current line is always out_.lines.back(), and x_ is where the
// next text goes. It holds references, so the layout and metrics must outlive it.
class Filler {
  public:
    Filler(TopicLayout& out, const LayoutMetrics& m, int right) : out_(out), m_(m), right_(right) {}

    void startBlock(int top, int indent) {
        indent_ = indent;
        x_ = indent;
        words_ = 0;
        out_.lines.push_back(Line{top, 0, {}});
    }
    void place(const Word& word);
    void putAt(int x, std::string text, Style style, int link); // a piece on the current line
    // Closes the block; the bottom of its last line.
    int endBlock() {
        // A copy, since pop_back would destroy the line before its top is returned.
        Line line = out_.lines.back();
        if (line.pieces.empty()) {
            out_.lines.pop_back();
            return line.top;
        }
        return line.top + line.height;
    }

  private:
    void newLine() {
        Line& last = out_.lines.back();
        // The new Line is built before push_back can move the vector and leave last dangling. The
        // text height is the least step, so even a line without height moves the next one down.
        out_.lines.push_back(
            Line{last.top + std::max(last.height, m_.lineHeight(Style::Text)), 0, {}});
        x_ = indent_;
        words_ = 0;
    }
    void append(const std::string& text, Style style, int link, bool space);
    // How many leading characters of text fit into `room` pixels (at least 0).
    std::size_t fitting(std::string_view text, Style style, int room) const;

    TopicLayout& out_;
    const LayoutMetrics& m_;
    int right_;
    int indent_ = 0;
    int x_ = 0;
    int words_ = 0; // words on the current line (a bullet is none)
};

// Leaves x_ and words_ alone, which lets a bullet stand on the line without counting as a word.
void Filler::putAt(int x, std::string text, Style style, int link) {
    Line& line = out_.lines.back();
    int w = m_.width(text, style);
    line.height = std::max(line.height, m_.lineHeight(style));
    line.pieces.push_back(Piece{x, w, std::move(text), style, link});
}

// Adds text at x_, joined to the last piece when style and link match.
void Filler::append(const std::string& text, Style style, int link, bool space) {
    Line& line = out_.lines.back();
    int spaceWidth = space ? m_.width(" ", Style::Text) : 0;
    // With no word counted yet, the last piece may be the bullet or there may be none, so nothing
    // is joined.
    if (words_ > 0) {
        Piece& last = line.pieces.back();
        if (last.style == style && last.link == link && last.x + last.width == x_) {
            last.text += space ? " " + text : text;
            // Measured again as a whole, as joined text need not be as wide as the sum of its
            // parts.
            last.width = m_.width(last.text, style);
            x_ = last.x + last.width;
            return;
        }
    }
    x_ += spaceWidth;
    putAt(x_, text, style, link);
    x_ += line.pieces.back().width;
}

// Binary search, which needs widths that do not shrink as text grows. Rounding mid up makes low
// advance: with 5 characters and room for 3, it tries 3, then 4, and returns 3.
std::size_t Filler::fitting(std::string_view text, Style style, int room) const {
    std::size_t low = 0, high = text.size();
    while (low < high) {
        std::size_t mid = (low + high + 1) / 2;
        if (m_.width(text.substr(0, mid), style) <= room) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

void Filler::place(const Word& word) {
    int wordWidth = 0;
    for (const auto& s : word.segments) {
        wordWidth += m_.width(s.text, s.style);
    }
    bool space = words_ > 0;
    // With x_ at 90, a space of 4, a word of 30 and right_ at 120, the end would be 124, so the
    // word moves down.
    if (space && x_ + m_.width(" ", Style::Text) + wordWidth > right_) {
        newLine();
        space = false;
    }
    // If space is still true, the test above has already shown that the word fits.
    if (space || x_ + wordWidth <= right_) {
        for (const auto& s : word.segments) {
            append(s.text, s.style, s.link, space);
            // Only the first segment gets the space; the others continue the same word.
            space = false;
        }
        ++words_;
        return;
    }
    // Alone on its line and still too wide: break it where the line is full.
    for (const auto& s : word.segments) {
        std::string_view rest = s.text;
        while (!rest.empty()) {
            std::size_t n = fitting(rest, s.style, right_ - x_);
            // A new line helps only if this one holds something; newLine sets words_ to 0, so this
            // cannot repeat without end.
            if (n == 0 && words_ > 0) {
                newLine();
                continue;
            }
            // Takes one character even where none fits, or a very narrow window would loop for
            // ever.
            n = std::max<std::size_t>(n, 1);
            append(std::string(rest.substr(0, n)), s.style, s.link, false);
            ++words_;
            rest.remove_prefix(n);
            if (!rest.empty()) {
                newLine();
            }
        }
    }
}

} // namespace

TopicLayout layoutTopic(const Topic& topic, int width, const LayoutMetrics& m) {
    TopicLayout out;
    // Keeps at least one pixel of room: a width of 0 with a margin of 8 gives 9.
    int right = std::max(width - m.margin, m.margin + 1);
    int textHeight = m.lineHeight(Style::Text);
    int gap = textHeight / 2;
    int y = m.margin;
    Filler filler(out, m, right);
    bool first = true;
    for (const Block& block : topic.blocks) {
        std::vector<Word> words = wordsOf(block);
        // An empty block adds neither a gap nor a bullet.
        if (words.empty()) {
            continue;
        }
        if (!first) {
            // With a text height of 16, a heading gets 16 pixels above it and other blocks 8; the
            // first block gets none.
            y += block.kind == BlockKind::Heading ? textHeight : gap;
        }
        first = false;
        int indent = m.margin;
        if (block.kind == BlockKind::Bullet) {
            indent += m.bulletIndent;
            filler.startBlock(y, indent);
            filler.putAt(m.margin, std::string(bulletText), Style::Text, -1);
        } else {
            filler.startBlock(y, indent);
        }
        for (const Word& word : words) {
            filler.place(word);
        }
        y = filler.endBlock();
    }
    // A topic without words is just two margins high.
    out.height = y + m.margin;
    return out;
}

// Takes layout coordinates. The right and bottom edges are outside, so neighbouring pieces do not
// both claim a point.
int linkAt(const TopicLayout& layout, int x, int y) {
    for (const Line& line : layout.lines) {
        if (y < line.top || y >= line.top + line.height) {
            continue;
        }
        for (const Piece& p : line.pieces) {
            if (p.link >= 0 && x >= p.x && x < p.x + p.width) {
                return p.link;
            }
        }
    }
    return -1;
}

// Wrapping can split a link; pieces at rows 20 to 36 and 36 to 52 give 20 to 52. Pass a real
// index, as -1 would match plain text.
std::optional<Span> linkSpan(const TopicLayout& layout, int link) {
    std::optional<Span> span;
    for (const Line& line : layout.lines) {
        for (const Piece& p : line.pieces) {
            if (p.link != link) {
                continue;
            }
            if (!span) {
                span = Span{line.top, line.top + line.height};
            }
            span->bottom = line.top + line.height;
        }
    }
    return span;
}

} // namespace platform::help
