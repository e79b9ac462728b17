// The reading rules of index files and their validity test, on small byte strings.
#include "store/index_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellory {
namespace {

// 240 characters is the one line length that the verdict accepts, so a test changes the length to
// get a bad line.
std::string record(char fill = 'a', std::size_t length = 240) {
    return std::string(length, fill);
}

struct Read {
    std::vector<std::string> lines;
    IndexFileVerdict verdict;
};

// Feeds the bytes whole when piece is 0, otherwise in chunks of that size, then verifies what the
// work list holds. The lines are copied out because the list ends with this function.
Read readAll(const std::string& bytes, std::int32_t capacity = 10, std::size_t piece = 0) {
    WorkList list;
    list.create(capacity);
    IndexLineReader reader(list);
    if (piece == 0) {
        reader.feed(bytes);
    } else {
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            // substr shortens the last chunk by itself. A false from feed means that the reader
            // wants no more bytes, so the loop stops.
            if (!reader.feed(std::string_view(bytes).substr(at, piece))) {
                break;
            }
        }
    }
    std::vector<std::string> lines(list.lines().begin(), list.lines().end());
    return {lines, verifyIndexLines(list.lines(), {})};
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::size_t> lengths;
    IndexFileVerdict verdict;
};

// Lines are cut at 261 characters: 300 become 261 and 39, and 262 become 261 and 1. A rest without
// a line end is dropped, so 300 unended characters leave only the 261, and a single unended record
// leaves nothing and counts as Empty. One CR before the LF is removed; others count as characters,
// as in 239 + 1 = 240 and 100 + 1 + 139 = 240.
std::vector<Case> cases() {
    const std::string r = record();
    return {
        {"CrLf", r + "\r\n" + r + "\r\n" + r + "\r\n", {240, 240, 240}, IndexFileVerdict::Valid},
        {"LfOnly", r + "\n" + r + "\n", {240, 240}, IndexFileVerdict::Valid},
        {"Line239",
         r + "\r\n" + record('b', 239) + "\r\n" + r + "\r\n",
         {240, 239, 240},
         IndexFileVerdict::Corrupted},
        {"ZeroBytes", "", {}, IndexFileVerdict::Empty},
        {"OneUnendedLine", r, {}, IndexFileVerdict::Empty},
        {"UnendedLastLine", r + "\r\n" + r, {240}, IndexFileVerdict::Valid},
        {"Line300", record('c', 300) + "\r\n", {261, 39}, IndexFileVerdict::Corrupted},
        {"Line261KeepsItsCr", record('d', 261) + "\r\n", {261}, IndexFileVerdict::Corrupted},
        {"Line262", record('d', 262) + "\r\n", {261, 1}, IndexFileVerdict::Corrupted},
        {"UnendedLongLineStillCut", record('e', 300), {261}, IndexFileVerdict::Corrupted},
        {"OnlyOneCrDropped", r.substr(0, 239) + "\r\r\n", {240}, IndexFileVerdict::Valid},
        {"CrInsideStays",
         r.substr(0, 100) + "\r" + r.substr(0, 139) + "\n",
         {240},
         IndexFileVerdict::Valid},
        {"EmptyLine", r + "\r\n\r\n", {240, 0}, IndexFileVerdict::Corrupted},
    };
}

TEST(IndexLineReader, FollowsTheReadingRules) {
    for (const Case& c : cases()) {
        // The result must not depend on where a chunk ends. Size 1 parts every CR from its LF, and
        // 241 ends the first chunk right between the two after a 240-character record.
        for (std::size_t piece :
             {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{241}}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            const Read read = readAll(c.bytes, 10, piece);
            std::vector<std::size_t> lengths;
            for (const auto& line : read.lines) {
                lengths.push_back(line.size());
            }
            EXPECT_EQ(lengths, c.lengths);
            EXPECT_EQ(read.verdict, c.verdict);
        }
    }
}

// NUL counts as an ordinary character, also in the last place of the record. Code that treated the
// line as a C string would stop at position 5.
TEST(IndexLineReader, KeepsNulBytesInsideALine) {
    std::string line = record();
    line[5] = '\0';
    line[239] = '\0';
    const Read read = readAll(line + "\r\n");
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0], line);
    EXPECT_EQ(read.verdict, IndexFileVerdict::Valid);
}

TEST(IndexLineReader, ReadsNoMoreLinesThanTheRoom) {
    std::string bytes;
    for (char c : std::string("abcdefg")) {
        bytes += record(c) + "\r\n";
    }
    bytes += record('z', 12) + "\r\n"; // beyond the room: never looked at
    WorkList list;
    // A capacity of 4 takes 5 lines, 'a' to 'e', so index 4 is the last one. Had the 12-character
    // line been read, the verdict would be Corrupted.
    list.create(4);
    IndexLineReader reader(list);
    EXPECT_FALSE(reader.feed(bytes));
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.line(4), record('e'));
    EXPECT_EQ(verifyIndexLines(list.lines(), {}), IndexFileVerdict::Valid);
}

// The percentage is index * 100 / count, rounded down: 0, 100 / 3 = 33 and 200 / 3 = 66. The
// verifier itself does not report 100.
TEST(VerifyIndexLines, ReportsThePercentBeforeEachGoodLine) {
    const std::vector<std::string> lines{record(), record(), record()};
    std::vector<int> shown;
    EXPECT_EQ(verifyIndexLines(lines, [&](int p) { shown.push_back(p); }), IndexFileVerdict::Valid);
    EXPECT_EQ(shown, (std::vector<int>{0, 33, 66}));
}

// The length is tested before the report, so the second line, with 241 characters, ends the pass
// without showing its 33.
TEST(VerifyIndexLines, StopsAtTheFirstBadLine) {
    const std::vector<std::string> lines{record(), record('x', 241), record()};
    std::vector<int> shown;
    EXPECT_EQ(verifyIndexLines(lines, [&](int p) { shown.push_back(p); }),
              IndexFileVerdict::Corrupted);
    EXPECT_EQ(shown, (std::vector<int>{0}));
}

// The last line gives 5000 * 100 / 5001 = 99. The product 500000 does not fit in 16 bits, where it
// would wrap and break the rising order.
TEST(VerifyIndexLines, KeepsThePercentInRangeForTheLargestIndex) {
    const std::vector<std::string> lines(5001, record());
    int last = -1;
    bool ordered = true;
    verifyIndexLines(lines, [&](int p) {
        ordered = ordered && p >= last && p < 100;
        last = p;
    });
    EXPECT_TRUE(ordered);
    EXPECT_EQ(last, 99);
}

} // namespace
} // namespace vellory

namespace vellory {
namespace {

// The text files of Load ASCII: every line up to a record's length steps the meter; a longer
// one ends the pass, and shorter or empty lines do not.
TEST(VerifyTextLines, StepsUntilALineLongerThanARecord) {
    const std::vector<std::string> lines{"", std::string(240, 'a'), std::string(241, 'b'), "c"};
    std::vector<int> steps;
    verifyTextLines(lines, [&](int percent) { steps.push_back(percent); });
    EXPECT_EQ(steps, (std::vector<int>{0, 25}));
    steps.clear();
    // Without lines there is no percentage to work out, and the callback is not called.
    verifyTextLines(std::vector<std::string>{}, [&](int percent) { steps.push_back(percent); });
    EXPECT_TRUE(steps.empty());
}

} // namespace
} // namespace vellory
