// The text viewer's reading rules, each case fed whole and in small pieces.
#include "frame/list_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace filedeck {
namespace {

std::vector<std::string> readAll(const std::string& bytes, std::int64_t most, std::size_t piece) {
    ListLineReader reader(most);
    if (piece == 0) {
        reader.feed(bytes);
    } else {
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            if (!reader.feed(std::string_view(bytes).substr(at, piece))) {
                break;
            }
        }
    }
    return reader.finish();
}

struct Case {
    const char* name;
    std::string bytes;
    std::int64_t most;
    std::vector<std::string> lines;
};

std::vector<Case> cases() {
    const std::string longLine(LONGEST_LIST_LINE + 10, 'x');
    return {
        {"CrLf", "one\r\ntwo\r\n", 10, {"one", "two"}},
        {"LfOnly", "one\ntwo\n", 10, {"one", "two"}},
        {"UnendedLastLineIsALine", "one\ntwo", 10, {"one", "two"}},
        {"EndsWithCr", "one\r", 10, {"one\r"}},
        {"Empty", "", 10, {}},
        {"OnlyLineEnds", "\r\n\n", 10, {"", ""}},
        {"OnlyOneCrDropped", "a\r\r\nb\n", 10, {"a\r", "b"}},
        {"CrInsideStays", "a\rb\n", 10, {"a\rb"}},
        {"NulStays", std::string("a\0b\n", 4), 10, {std::string("a\0b", 3)}},
        {"MostLines", "1\n2\n3\n4\n", 2, {"1", "2"}},
        {"MostLinesWithoutLastEnd", "1\n2\n3", 3, {"1", "2", "3"}},
        {"NoneWanted", "1\n", 0, {}},
        {"LongLineKeepsItsStart",
         longLine + "\nnext\n",
         10,
         {std::string(LONGEST_LIST_LINE, 'x'), "next"}},
    };
}

TEST(ListLineReader, FollowsTheReadingRules) {
    for (const Case& c : cases()) {
        for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(readAll(c.bytes, c.most, piece), c.lines);
        }
    }
}

TEST(ListLineReader, StopsAtTheLineLimitHoweverManyAreAsked) {
    std::string bytes;
    for (int i = 0; i < MOST_LIST_LINES + 5; ++i) {
        bytes += "l\n";
    }
    EXPECT_EQ(readAll(bytes, 1'000'000, 0).size(), static_cast<std::size_t>(MOST_LIST_LINES));
}

} // namespace
} // namespace filedeck
