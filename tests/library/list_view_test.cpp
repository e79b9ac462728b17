// The text viewer's position: keys and scroll-bar codes with their clamps, and the part of a
// line a screen line shows.
#include "frame/list_view.h"

#include "win/user.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace filedeck {
namespace {

struct KeyCase {
    const char* name;
    int lineCount;
    int startTop;
    int startColumn;
    std::vector<int> keys;
    int top;
    int column;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// A window of 40 lines unless the case says otherwise.
const KeyCase keyCases[] = {
    {"EndShowsTheLast40", 100, 1, 1, {VK_END}, 61, 1},
    {"PageDownKeepsOneLineOfOverlap", 100, 1, 1, {VK_NEXT}, 40, 1},
    {"PageDownTwiceStopsAtTheLastPage", 100, 1, 1, {VK_NEXT, VK_NEXT}, 61, 1},
    {"PageUpFromTheEnd", 100, 61, 1, {VK_PRIOR}, 22, 1},
    {"HomeReturnsToTheTop", 100, 61, 1, {VK_HOME}, 1, 1},
    {"UpAtTheTopStays", 100, 1, 1, {VK_UP}, 1, 1},
    {"DownThenUp", 100, 1, 1, {VK_DOWN, VK_DOWN, VK_UP}, 2, 1},
    {"DownAtTheLastPageStays", 100, 61, 1, {VK_DOWN}, 61, 1},
    {"ShortFileEnd", 10, 1, 1, {VK_END}, 1, 1},
    {"ShortFilePageDown", 10, 1, 1, {VK_NEXT, VK_DOWN}, 1, 1},
    {"EmptyFileEnd", 0, 1, 1, {VK_END, VK_NEXT}, 1, 1},
    {"RightStopsAt80", 100, 1, 79, {VK_RIGHT, VK_RIGHT, VK_RIGHT}, 1, 80},
    {"LeftStopsAt1", 100, 1, 2, {VK_LEFT, VK_LEFT}, 1, 1},
    {"ArrowsLeaveTheTopLine", 100, 30, 5, {VK_RIGHT}, 30, 6},
};

class ViewKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ViewKeys, MoveAndClamp) {
    const KeyCase& c = GetParam();
    ListView view{c.lineCount, 40, c.startTop, c.startColumn};
    for (int key : c.keys) {
        EXPECT_EQ(view.key(key), ViewKey::Moved);
    }
    EXPECT_EQ(view.topLine, c.top);
    EXPECT_EQ(view.leftColumn, c.column);
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListView, EscLeavesAndOtherKeysAreUnknown) {
    ListView view{100, 40};
    EXPECT_EQ(view.key(VK_ESCAPE), ViewKey::Leave);
    for (int key : {VK_RETURN, VK_SPACE, VK_TAB, VK_F1, static_cast<int>('A'), VK_SHIFT}) {
        EXPECT_EQ(view.key(key), ViewKey::Unknown) << key;
    }
    EXPECT_EQ(view.topLine, 1);
    EXPECT_EQ(view.leftColumn, 1);
}

struct ScrollCase {
    const char* name;
    bool vertical;
    int code;
    int barPosition;
    int thumb;
    int expected;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

// 100 lines, 40 to a page: the top line goes from 1 to 61; the left column from 1 to 80.
const ScrollCase scrollCases[] = {
    {"LineDown", true, SB_LINEDOWN, 10, 0, 11},
    {"LineUp", true, SB_LINEUP, 10, 0, 9},
    {"LineUpAtTheTop", true, SB_LINEUP, 1, 0, 1},
    {"PageDown", true, SB_PAGEDOWN, 10, 0, 49},
    {"PageDownPastTheEnd", true, SB_PAGEDOWN, 50, 0, 61},
    {"PageUp", true, SB_PAGEUP, 50, 0, 11},
    {"ThumbTrack", true, SB_THUMBTRACK, 10, 30, 30},
    {"ThumbTrackPastTheLastPage", true, SB_THUMBTRACK, 10, 99, 61},
    {"ThumbPositionKeepsTheBar", true, SB_THUMBPOSITION, 30, 70, 30},
    {"EndScrollKeepsTheBar", true, SB_ENDSCROLL, 30, 0, 30},
    {"ColumnRight", false, SB_LINERIGHT, 10, 0, 11},
    {"ColumnLeftAtTheStart", false, SB_LINELEFT, 1, 0, 1},
    {"ColumnPageRight", false, SB_PAGERIGHT, 10, 0, 50},
    {"ColumnPageRightStopsAt80", false, SB_PAGERIGHT, 50, 0, 80},
    {"ColumnPageLeft", false, SB_PAGELEFT, 50, 0, 10},
    {"ColumnPageLeftStopsAt1", false, SB_PAGELEFT, 30, 0, 1},
    {"ColumnThumbTrack", false, SB_THUMBTRACK, 1, 65, 65},
};

class ViewScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ViewScroll, FollowsTheBar) {
    const ScrollCase& c = GetParam();
    ListView view{100, 40};
    if (c.vertical) {
        view.scrollVertical(c.code, c.barPosition, c.thumb);
        EXPECT_EQ(view.topLine, c.expected);
    } else {
        view.scrollHorizontal(c.code, c.barPosition, c.thumb);
        EXPECT_EQ(view.leftColumn, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, ViewScroll, ::testing::ValuesIn(scrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenLine, ShowsTheColumnsFromTheLeftOneBlankFilled) {
    EXPECT_EQ(screenLine("abcdef", 1, 4), "abcd");
    EXPECT_EQ(screenLine("abcdef", 3, 4), "cdef");
    EXPECT_EQ(screenLine("abcdef", 4, 5), "def  ");
    EXPECT_EQ(screenLine("abc", 80, 3), "   ");
    EXPECT_EQ(screenLine("", 1, 2), "  ");
    EXPECT_EQ(screenLine("abc", 1, 0), "");
    EXPECT_EQ(screenLine(std::string_view("a\0b", 3), 1, 4), "a b ");
    // Column 80 + columns - 1 is the last one ever shown.
    const std::string line = std::string(79, '.') + "0123456789";
    EXPECT_EQ(screenLine(line, 80, 5), "01234");
}

} // namespace
} // namespace filedeck
