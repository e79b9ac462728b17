// Word wrap of topics with a fixed-pitch fake measure: 7 pixels a character, bold 8.
#include "help_layout.h"

#include <gtest/gtest.h>

using namespace platform::help;

namespace {

// Plain sums give the expected positions. Headings are 8 wide like bold, and their lines are 20
// high instead of 16.
LayoutMetrics fixedMetrics() {
    LayoutMetrics m;
    m.width = [](std::string_view text, Style style) {
        return static_cast<int>(text.size()) * (style == Style::Text ? 7 : 8);
    };
    m.lineHeight = [](Style style) { return style == Style::Heading ? 20 : 16; };
    m.margin = 8;
    m.bulletIndent = 14;
    return m;
}

// The second topic is there so that links to u resolve, as the parser refuses a link to no topic.
// The result is a copy and outlives the parsed document.
Topic topicOf(std::string_view text) {
    auto result =
        parseHelpFile(std::string("#topic t T\n") + std::string(text) + "\n#topic u U\nx\n");
    EXPECT_TRUE(result.document) << result.error;
    return result.document->topics.front();
}

// A bar marks each border between pieces, so an expected text without one also proves that its
// words were joined into a single piece.
std::vector<std::string> lineTexts(const TopicLayout& layout) {
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        std::string s;
        for (const auto& p : line.pieces) {
            s += (s.empty() ? "" : "|") + p.text;
        }
        out.push_back(s);
    }
    return out;
}

} // namespace

TEST(HelpLayout, WordsWrapAtTheRightMarginAndJoinIntoPieces) {
    // 8 + 11 characters x 7 = 85 fits before 100 - 8; a third word does not.
    auto layout = layoutTopic(topicOf("aaaaa bbbbb ccccc"), 100, fixedMetrics());
    EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"aaaaa bbbbb", "ccccc"}));
    EXPECT_EQ(layout.lines[0].pieces[0].x, 8);
    EXPECT_EQ(layout.lines[0].top, 8);
    EXPECT_EQ(layout.lines[1].top, 24);
    // The last line starts at 24 and is 16 high, and the margin of 8 is added below it: 48.
    EXPECT_EQ(layout.height, 24 + 16 + 8);
    for (const auto& line : layout.lines) {
        for (const auto& p : line.pieces) {
            EXPECT_LE(p.x + p.width, 92);
        }
    }
}

TEST(HelpLayout, StylesAndLinksAreSeparatePiecesOnOneLine) {
    auto layout = layoutTopic(topicOf("a **bold** {link text|u}, end"), 400, fixedMetrics());
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& p = layout.lines[0].pieces;
    // The spaces between differing pieces belong to none of them and show only as a gap in x.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].text, "a");
    EXPECT_EQ(p[1].text, "bold");
    EXPECT_EQ(p[1].style, Style::Bold);
    EXPECT_EQ(p[2].text, "link text");
    EXPECT_EQ(p[2].link, 0);
    EXPECT_EQ(p[3].text, ", end");
    EXPECT_EQ(p[3].x, p[2].x + p[2].width) << "punctuation stays glued to the link before it";
}

TEST(HelpLayout, AWordWiderThanTheLineIsBrokenBetweenCharacters) {
    auto layout = layoutTopic(topicOf("ab " + std::string(30, 'x') + " cd"), 100, fixedMetrics());
    // 12 characters fit between 8 and 92.
    EXPECT_EQ(lineTexts(layout),
              (std::vector<std::string>{"ab", std::string(12, 'x'), std::string(12, 'x'),
                                        std::string(6, 'x') + " cd"}));
}

TEST(HelpLayout, ANarrowViewStillEndsWithOneCharacterALine) {
    // Two margins of 8 leave less than nothing of a width of 1. Each line must still take one
    // character, or the layout would never end.
    auto layout = layoutTopic(topicOf("abc de"), 1, fixedMetrics());
    EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(HelpLayout, BulletsHangTheirTextAndBlocksKeepAGap) {
    // Item text starts at 8 + 14 = 22 and may run to 120 - 8 = 112. "one two three" needs 13 x 7 =
    // 91 of those 90 pixels, so "three" wraps.
    auto layout =
        layoutTopic(topicOf("Intro.\n- one two three four\n## Head"), 120, fixedMetrics());
    ASSERT_EQ(layout.lines.size(), 4u);
    const auto& bulletLine = layout.lines[1];
    EXPECT_EQ(bulletLine.pieces[0].text, bulletText);
    EXPECT_EQ(bulletLine.pieces[0].x, 8);
    EXPECT_EQ(bulletLine.pieces[1].x, 22);
    EXPECT_EQ(layout.lines[2].pieces[0].x, 22)
        << "the second line of an item lines up with its text";
    EXPECT_EQ(bulletLine.top, layout.lines[0].top + 16 + 8) << "half a line between paragraphs";
    EXPECT_EQ(layout.lines[3].pieces[0].style, Style::Heading);
    EXPECT_EQ(layout.lines[3].height, 20);
    // The tops are thus 8, 32, 48 and 80.
    EXPECT_EQ(layout.lines[3].top, layout.lines[2].top + 16 + 16)
        << "a whole line before a heading";
}

TEST(HelpLayout, LinksAreFoundByPointAndSpanTheirLines) {
    // The link is broken over two lines, and both pieces carry the number 0, so a click on either
    // finds it and its span runs from the top of the first line to the bottom of the second.
    auto layout = layoutTopic(topicOf("go {to the other topic|u} now"), 100, fixedMetrics());
    ASSERT_GE(layout.lines.size(), 2u);
    const Piece& first = layout.lines[0].pieces.back();
    ASSERT_EQ(first.link, 0);
    EXPECT_EQ(linkAt(layout, first.x + 1, layout.lines[0].top + 1), 0);
    EXPECT_EQ(linkAt(layout, layout.lines[0].pieces[0].x + 1, layout.lines[0].top + 1), -1);
    EXPECT_EQ(linkAt(layout, first.x + 1, 0), -1) << "above the text";
    auto span = linkSpan(layout, 0);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->top, layout.lines[0].top);
    EXPECT_EQ(span->bottom, layout.lines[1].top + layout.lines[1].height);
    // The topic has only link 0, so another number gives no span.
    EXPECT_FALSE(linkSpan(layout, 3));
}
