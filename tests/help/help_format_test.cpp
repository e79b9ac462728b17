// The rules of the help file format: what a file becomes, and what each bad line is told.
#include "help_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using platform::help::BlockKind;
using platform::help::HelpDocument;
using platform::help::parseHelpFile;
using platform::help::Run;

namespace {

// ASSERT macros work only in functions that return void, so a failure is noted with EXPECT and an
// empty document handed back.
HelpDocument parsed(std::string_view text) {
    auto result = parseHelpFile(text);
    EXPECT_TRUE(result.document) << result.error;
    return result.document ? *result.document : HelpDocument{};
}

std::string plain(const std::vector<Run>& runs) {
    std::string s;
    for (const auto& r : runs) {
        s += r.text;
    }
    return s;
}

} // namespace

TEST(HelpFormat, TitleContentsAndTopics) {
    auto doc = parsed("; a comment\r\n#title Sample\r\n#contents second\r\n"
                      "#topic first The First Topic\r\nOne.\r\n"
                      "#topic second Second\r\nTwo.\r\n");
    EXPECT_EQ(doc.title, "Sample");
    ASSERT_EQ(doc.topics.size(), 2u);
    EXPECT_EQ(doc.topics[0].id, "first");
    EXPECT_EQ(doc.topics[0].title, "The First Topic");
    EXPECT_EQ(doc.topics[0].line, 4);
    EXPECT_EQ(doc.contents().id, "second");
    // find returns a pointer into the document's own topics, not to a copy, so it is good only as
    // long as the document is.
    EXPECT_EQ(doc.find("SECOND"), &doc.topics[1]) << "ids ignore case";
}

TEST(HelpFormat, ContentsIsTheFirstTopicUnlessNamed) {
    auto doc = parsed("#topic a A\nx\n#topic b B\ny\n");
    EXPECT_EQ(doc.contents().id, "a");
    EXPECT_TRUE(doc.title.empty());
}

TEST(HelpFormat, LinesJoinIntoParagraphsAndBlankLinesSplitThem) {
    // Blanks at both ends of a line are dropped and a single space joins it to the line before, so
    // indenting the text has no effect.
    auto doc = parsed("#topic a A\nfirst line\n   second line  \n\nnext paragraph\n");
    const auto& blocks = doc.topics[0].blocks;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(plain(blocks[0].runs), "first line second line");
    EXPECT_EQ(plain(blocks[1].runs), "next paragraph");
}

TEST(HelpFormat, HeadingsAndBulletItems) {
    // A heading ends with its line. An item takes in the lines after it, indented or not, until
    // another item or a blank line, so "after" belongs to "two" and only the blank line makes
    // "text" a paragraph.
    auto doc = parsed("#topic a A\n## Keys\n- one\n  continued\n- two\nafter\n\ntext\n");
    const auto& b = doc.topics[0].blocks;
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].kind, BlockKind::Heading);
    EXPECT_EQ(plain(b[0].runs), "Keys");
    EXPECT_EQ(b[1].kind, BlockKind::Bullet);
    EXPECT_EQ(plain(b[1].runs), "one continued");
    EXPECT_EQ(b[2].kind, BlockKind::Bullet);
    EXPECT_EQ(plain(b[2].runs), "two after");
    EXPECT_EQ(b[3].kind, BlockKind::Paragraph);
}

TEST(HelpFormat, BoldLinksAndEscapes) {
    auto doc = parsed(
        "#topic a A\nPress **Enter** or {the other **page**|b}, \\{not\\|a\\} \\*\\*link\\*\\*.\n"
        "#topic b B\nx\n");
    const auto& topic = doc.topics[0];
    const auto& runs = topic.blocks[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Press ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, "Enter");
    EXPECT_EQ(runs[2].text, " or ");
    EXPECT_EQ(runs[3].text, "the other **page**") << "link texts are shown as written";
    // A run's link is an index into the topic's links, so 0 leads to "b" here.
    EXPECT_EQ(runs[3].link, 0);
    EXPECT_EQ(runs[4].text, ", {not|a} **link**.");
    ASSERT_EQ(topic.links.size(), 1u);
    EXPECT_EQ(topic.links[0], "b");
}

TEST(HelpFormat, EscapedHashAndSemicolonStartTextLines) {
    // Without the backslash, # would start a directive and ; a comment, and neither line would be
    // text.
    auto doc = parsed("#topic a A\n\\#1 and\n\\; two\n");
    EXPECT_EQ(plain(doc.topics[0].blocks[0].runs), "#1 and ; two");
}

TEST(HelpFormat, ContextNumbers) {
    auto doc = parsed("#topic a A\n#context 12\nx\n#topic b B\n#context 7\n");
    ASSERT_NE(doc.findContext(7), nullptr);
    EXPECT_EQ(doc.findContext(7)->id, "b");
    EXPECT_EQ(doc.findContext(12)->id, "a");
    EXPECT_EQ(doc.findContext(5), nullptr);
}

TEST(HelpFormat, ByteOrderMarkCtrlZAndAnsiBytes) {
    // The UTF-8 mark is dropped, but the bytes after it are still taken singly, so 0xE9 stays one
    // character. Ctrl-Z ends the text, so the control characters behind it raise no error. A hex
    // escape in a literal swallows any hex digits that follow it; keep a different character after
    // each one.
    auto doc =
        parsed("\xEF\xBB\xBF#topic a Caf\xE9\r\nna\xEFve \x93quoted\x94\r\n\x1Agarbage \x01\x02");
    EXPECT_EQ(doc.topics[0].title, "Caf\xE9");
    EXPECT_EQ(plain(doc.topics[0].blocks[0].runs), "na\xEFve \x93quoted\x94");
}

struct BadCase {
    const char* name;
    // A std::string rather than a pointer, so that a case can hold a zero byte.
    std::string text;
    // 0 stands for a fault of the file as a whole; the message then needs no line prefix.
    int line;
    const char* says;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadCase. It shows
// the name instead of dumping the members.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpFormatErrors : public testing::TestWithParam<BadCase> {};

TEST_P(HelpFormatErrors, NameTheLineAndTheFault) {
    const BadCase& c = GetParam();
    auto result = parseHelpFile(c.text);
    ASSERT_FALSE(result.document);
    EXPECT_EQ(result.errorLine, c.line) << result.error;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    if (c.line > 0) {
        // rfind from position 0 can match only at the very start, so 0 means the message begins
        // with the prefix.
        EXPECT_EQ(result.error.rfind("Line " + std::to_string(c.line) + ": ", 0), 0u)
            << result.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpFormatErrors,
    testing::Values(
        BadCase{"TextFirst", "hello\n#topic a A\n", 1, "text before the first #topic"},
        BadCase{"UnknownDirective", "#topic a A\n#frob x\n", 2, "unknown directive \"#frob\""},
        BadCase{"TopicWithoutTitle", "#topic a\n", 1, "#topic needs an id and a title"},
        BadCase{"BadTopicId", "#topic a/b Title\n", 1, "may hold only letters"},
        BadCase{"DuplicateTopic", "#topic a A\nx\n#topic A B\n", 3,
                "defined twice (first on line 1)"},
        BadCase{"LinkToNowhere", "#topic a A\n\nsee {this|b}\n", 3, "\"b\", which is no topic"},
        BadCase{"LinkWithoutTarget", "#topic a A\n{just text}\n", 2, "{Text|topic-id}"},
        BadCase{"LinkWithEmptyText", "#topic a A\n{|a}\n", 2, "{Text|topic-id}"},
        BadCase{"LinkNotClosed", "#topic a A\n{x|a\n", 2, "not closed with \"}\""},
        BadCase{"LinkInLink", "#topic a A\n{x{y|a}|a}\n", 2, "another \"{\""},
        BadCase{"StrayBrace", "#topic a A\nx } y\n", 2, "\"}\" without \"{\""},
        BadCase{"BoldNotClosed", "#topic a A\n**bold\ntext**\n", 2, "bold text is not closed"},
        BadCase{"ContentsToNowhere", "#contents b\n#topic a A\n", 1, "#contents names \"b\""},
        BadCase{"ContentsWithoutId", "#contents\n#topic a A\n", 1, "#contents needs one topic id"},
        BadCase{"TitleAfterTopic", "#topic a A\n#title T\n", 2, "#title must come before"},
        BadCase{"SecondTitle", "#title A\n#title B\n", 2,
                "a second #title (the first is on line 1)"},
        BadCase{"EmptyTitle", "#title   \n#topic a A\n", 1, "#title needs the title"},
        BadCase{"Empty", "", 0, "holds no topic"},
        BadCase{"OnlyComments", "; nothing\n\n", 0, "holds no topic"},
        BadCase{"Nul", std::string("#topic a A\nab\0cd\n", 17), 2, "control character 0x00"},
        BadCase{"LoneCarriageReturn", "#topic a A\nab\rcd\n", 2, "control character 0x0D"},
        BadCase{"HugeLine", "#topic a A\n" + std::string(9000, 'x') + "\n", 2, "longer than 8192"},
        BadCase{"ContextOutsideTopic", "#context 5\n#topic a A\n", 1,
                "#context belongs inside a topic"},
        BadCase{"ContextNotNumber", "#topic a A\n#context five\n", 2, "#context needs a number"},
        BadCase{"ContextTooLong", "#topic a A\n#context 1234567890\n", 2,
                "#context needs a number"},
        BadCase{"ContextTwice", "#topic a A\n#context 1\n#context 2\n", 3,
                "has a #context already"},
        BadCase{"ContextShared", "#topic a A\n#context 1\n#topic b B\n#context 1\n", 4,
                "belongs to the topic \"a\" already"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(HelpFormat, ArbitraryBytesGiveADocumentOrAMessage) {
    // The fixed seed gives the same texts on each run, so the round number in a failure is enough
    // to get its text back.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps, so the byte is taken from
        // higher up.
        return static_cast<char>((seed >> 16) & 0xFF);
    };
    // These are characters the format gives a meaning to, so random picks reach directives, links,
    // bold and escapes far more often than plain bytes would.
    const std::string alphabet = "#topic a A\n{|}*\\- ;x\r\t";
    for (int round = 0; round < 2000; ++round) {
        // Even rounds begin inside a topic, since otherwise the text would mostly fail at once for
        // coming before the first #topic. Every third round uses arbitrary bytes: round 3 has no
        // topic line and 1 + 3 = 4 raw bytes.
        std::string text = round % 2 == 0 ? "#topic a A\n" : "";
        int length = 1 + (round % 200);
        for (int i = 0; i < length; ++i) {
            char c = next();
            text += round % 3 == 0 ? c : alphabet[static_cast<unsigned char>(c) % alphabet.size()];
        }
        auto result = parseHelpFile(text);
        // Exactly one of the two must be there: a document with a message fails, and so does no
        // document without one.
        EXPECT_NE(result.document.has_value(), !result.error.empty()) << round;
    }
}
