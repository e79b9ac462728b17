#include "shell/date_text.h"
#include "shell/layout.h"
#include "shell/working_folder.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace vellory {
namespace {

struct DateCase {
    int dayOfWeek, day, month, year;
    const char* text;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.text;
}

class DateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTextTest, NamesDayAndMonthAndTakesTheYearsLastTwoDigits) {
    const DateCase& c = GetParam();
    EXPECT_EQ(dateTextFor(c.dayOfWeek, c.day, c.month, c.year), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, DateTextTest,
                         ::testing::Values(DateCase{0, 5, 1, 1997, "Sun, Jan 5/97"},
                                           DateCase{5, 25, 4, 1997, "Fri, Apr 25/97"},
                                           DateCase{6, 31, 12, 2005, "Sat, Dec 31/05"},
                                           DateCase{1, 1, 1, 2000, "Mon, Jan 1/00"}),
                         [](const auto& i) { return testnames::caseName(i.index, i.param.text); });

TEST(ClockTextTest, TwoDigitsEachOnTheTwentyFourHourClock) {
    EXPECT_EQ(clockTextFor(9, 5, 3), "09:05:03");
    EXPECT_EQ(clockTextFor(23, 59, 59), "23:59:59");
    EXPECT_EQ(clockTextFor(0, 0, 0), "00:00:00");
    EXPECT_EQ(clockTextFor(12, 40, 17), "12:40:17");
}

TEST(LayoutTest, MainWindowTakesEightyPercentOfTheScreenTruncated) {
    EXPECT_EQ(mainHeightFor(768), 614);
    EXPECT_EQ(mainHeightFor(600), 480);
    EXPECT_EQ(mainHeightFor(1024), 819);
}

TEST(LayoutTest, StatusPanelsSitAlongTheBottom) {
    const StatusLayout layout = statusLayoutFor(1018, 546, 3, 41);
    const auto same = [](const RECT& r, RECT e) {
        return r.left == e.left && r.top == e.top && r.right == e.right && r.bottom == e.bottom;
    };
    EXPECT_TRUE(same(layout.topBand, {0, 0, 1018, 41}));
    EXPECT_TRUE(same(layout.messagePanel, {3, 517, 818, 546}));
    EXPECT_TRUE(same(layout.datePanel, {818, 517, 938, 546}));
    EXPECT_TRUE(same(layout.timePanel, {938, 517, 1018, 546}));
}

} // namespace
} // namespace vellory

namespace vellory {
namespace {

TEST(WorkingFolderTest, AlwaysEndsInOneBackslash) {
    EXPECT_EQ(workingFolderFrom('C', "\\"), "C:\\");
    EXPECT_EQ(workingFolderFrom('C', ""), "C:\\");
    EXPECT_EQ(workingFolderFrom('D', "\\NET\\IDX"), "D:\\NET\\IDX\\");
    EXPECT_EQ(workingFolderFrom('D', "\\NET\\"), "D:\\NET\\");
}

} // namespace
} // namespace vellory
