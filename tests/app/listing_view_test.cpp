// The listing's view: keys and scroll codes with their clamps, and the text of a line.
#include "views/listing_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellory {
namespace {

// Windows virtual-key codes; the trailing underscores keep names such as VK_HOME_ apart from the
// macros of windows.h.
constexpr int VK_ESC = 0x1B, VK_PGUP = 0x21, VK_PGDN = 0x22, VK_END_ = 0x23, VK_HOME_ = 0x24,
              VK_LEFT_ = 0x25, VK_UP_ = 0x26, VK_RIGHT_ = 0x27, VK_DOWN_ = 0x28;

// Leaves topRow and firstColumn at their defaults; the tests count on firstColumn starting at 1.
ListingView viewOf(int rows, int pageLines) {
    ListingView v;
    v.rowCount = rows;
    v.widthLimit = 245;
    v.pageLines = pageLines;
    v.columns = 80;
    return v;
}

// The keys are applied in order from startTop; top is the row reached after the last one, and
// lastMove is what that last key returned.
struct KeyCase {
    const char* name;
    int rows;
    int startTop;
    std::vector<int> keys;
    int top;
    ListingMove lastMove;
};

// GoogleTest finds this by argument type and shows the name in messages instead of the raw bytes
// of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// With 100 rows and 30 lines to a page, the last top row is 100 - 30 + 1 = 71. A page step is 29,
// so one line stays in view: 1, 30, 59. From 60 a step would reach 89 and is held at 71; from 20
// upwards it would reach -9 and is held at 1. Three rows fit on one page, so the top stays at 1. A
// key that is stopped by a clamp still reports Vertical.
const KeyCase keyCases[] = {
    {"ThreeRowsEnd", 3, 1, {VK_END_}, 1, ListingMove::Vertical},
    {"ThreeRowsDown", 3, 1, {VK_DOWN_, VK_DOWN_}, 1, ListingMove::Vertical},
    {"ThreeRowsPageDown", 3, 1, {VK_PGDN}, 1, ListingMove::Vertical},
    {"HundredRowsEndShowsTheLastPage", 100, 1, {VK_END_}, 71, ListingMove::Vertical},
    {"HundredRowsPageDownStepsOneLineShort", 100, 1, {VK_PGDN}, 30, ListingMove::Vertical},
    {"HundredRowsTwoPagesDown", 100, 1, {VK_PGDN, VK_PGDN}, 59, ListingMove::Vertical},
    {"PageDownStopsAtTheLastPage", 100, 60, {VK_PGDN}, 71, ListingMove::Vertical},
    {"PageUpStopsAtTheTop", 100, 20, {VK_PGUP}, 1, ListingMove::Vertical},
    {"PageUp", 100, 71, {VK_PGUP}, 42, ListingMove::Vertical},
    {"UpAtTheTop", 100, 1, {VK_UP_}, 1, ListingMove::Vertical},
    {"DownThenUp", 100, 1, {VK_DOWN_, VK_DOWN_, VK_UP_}, 2, ListingMove::Vertical},
    {"Home", 100, 50, {VK_HOME_}, 1, ListingMove::Vertical},
    {"Esc", 100, 5, {VK_ESC}, 5, ListingMove::Close},
    {"OtherKey", 100, 5, {'A'}, 5, ListingMove::Unknown},
};

class ListingKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ListingKeys, MoveTheTopRowWithinItsClamps) {
    const KeyCase& c = GetParam();
    ListingView v = viewOf(c.rows, 30);
    v.topRow = c.startTop;
    ListingMove last = ListingMove::Unknown;
    for (int key : c.keys) {
        last = applyListingKey(v, key);
    }
    EXPECT_EQ(v.topRow, c.top);
    EXPECT_EQ(last, c.lastMove);
    EXPECT_EQ(v.firstColumn, 1);
}

// The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Keys, ListingKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListingColumns, RightStopsAtTheWidthLimitAndLeftAtOne) {
    ListingView v = viewOf(10, 30);
    // 244 presses reach column 245 and the other 56 change nothing, yet still report Horizontal.
    // The limit applies to the first visible column itself; the 80 columns of the window are not
    // subtracted.
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(applyListingKey(v, VK_RIGHT_), ListingMove::Horizontal);
    }
    EXPECT_EQ(v.firstColumn, 245);
    for (int i = 0; i < 300; ++i) {
        applyListingKey(v, VK_LEFT_);
    }
    EXPECT_EQ(v.firstColumn, 1);
}

// The second argument is the Windows scroll code, the third the thumb position, which counts only
// for code 5, and the fourth the page step.
TEST(ListingScroll, CodesMoveFromThePosition) {
    EXPECT_EQ(scrolledPosition(10, 0, 0, 29), 9);  // line up
    EXPECT_EQ(scrolledPosition(10, 1, 0, 29), 11); // line down
    EXPECT_EQ(scrolledPosition(40, 2, 0, 29), 11); // page up
    EXPECT_EQ(scrolledPosition(10, 3, 0, 29), 39); // page down
    EXPECT_EQ(scrolledPosition(10, 3, 0, kHorizontalPageStep), 50);
    EXPECT_EQ(scrolledPosition(10, 5, 77, 29), 77); // thumb track
    EXPECT_EQ(scrolledPosition(10, 4, 77, 29), 10); // thumb position: unchanged
    EXPECT_EQ(scrolledPosition(10, 8, 0, 29), 10);  // end of scrolling: unchanged
    ListingView v = viewOf(100, 30);
    // scrolledPosition knows nothing of the row count and passes 99 on; setTopRow brings it back
    // to 71. Below, 1 - 1 = 0 becomes 1 in the same way, so its result should go through the
    // setter.
    v.setTopRow(scrolledPosition(1, 5, 99, verticalPageStep(v)));
    EXPECT_EQ(v.topRow, 71);
    v.setTopRow(scrolledPosition(1, 0, 0, verticalPageStep(v)));
    EXPECT_EQ(v.topRow, 1);
}

struct LineCase {
    const char* name;
    const char* row;
    int number;
    int firstColumn;
    int columns;
    const char* line;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Four places for the number and a blank come before the text, and columns count from 1. From
// column 3, "abcdef" gives "cdef" and two blanks to make six. A text just one character short of
// the width is not filled, so that line ends one place early.
const LineCase lineCases[] = {
    {"NumberRightAligned", "abcdef", 7, 1, 6, "   7 abcdef"},
    {"FourDigits", "abcdef", 5001, 1, 6, "5001 abcdef"},
    {"OnlyTheLastFourDigits", "abcdef", 12345, 1, 6, "2345 abcdef"},
    {"FromAColumn", "abcdef", 1, 3, 6, "   1 cdef  "},
    {"CutToTheColumns", "abcdefghij", 1, 1, 4, "   1 abcd"},
    {"OneShortIsNotFilled", "abc", 1, 1, 4, "   1 abc"},
    {"TwoShortIsFilled", "ab", 1, 1, 4, "   1 ab  "},
    {"BeyondTheRowIsBlank", "abc", 1, 10, 3, "   1    "},
};

class ListingLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListingLine, NumberBlankAndTheVisibleColumns) {
    const LineCase& c = GetParam();
    EXPECT_EQ(listingLine(c.row, c.number, c.firstColumn, c.columns), c.line);
}

INSTANTIATE_TEST_SUITE_P(Lines, ListingLine, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vellory
