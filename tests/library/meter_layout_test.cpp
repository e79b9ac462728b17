// The meter's arithmetic: panel height by caption, fill width, caption split.
#include "frame/meter_layout.h"

#include <gtest/gtest.h>

namespace filedeck {
namespace {

// A null caption leaves the bar alone, at 37. An empty string still counts as one line and adds
// two line heights, 30; a caption split by a bar adds three, 45.
TEST(MeterLayout, PanelHeightGrowsWithTheCaption) {
    struct Case {
        const char* caption;
        int expected;
    };
    // Bar 24, line 15: 24 + 7.5 + 6 = 37.5, truncated to 37.
    const Case cases[] = {
        {nullptr, 37},
        {"Reading/Verifying ... WEB.IDX", 37 + 30},
        {"From: A|To: B", 37 + 45},
        {"", 37 + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption ? c.caption : "(null)");
        EXPECT_EQ(meterPanelHeight(24, 15, c.caption), c.expected);
    }
}

// The widths fit 273 pixels, 300 less 27, times the percentage and cut to whole pixels: 50 gives
// 136.5 and so 136, 1 gives 2.73 and so 2.
TEST(MeterLayout, FillsTheBarInProportion) {
    EXPECT_EQ(meterFillWidth(300, 0), 0);
    EXPECT_EQ(meterFillWidth(300, 50), 136);
    EXPECT_EQ(meterFillWidth(300, 100), 273);
    EXPECT_EQ(meterFillWidth(300, 1), 2);
    // The percentage is not limited to 100: 327.6 is cut to 327.
    EXPECT_EQ(meterFillWidth(300, 120), 327); // past the trough, as asked
}

TEST(MeterLayout, SplitsTheCaptionAtItsFirstBar) {
    const MeterCaption two = splitMeterCaption("From: A|To: B|C");
    EXPECT_EQ(two.firstLine, "From: A");
    EXPECT_EQ(two.secondLine, "To: B|C");
    const MeterCaption one = splitMeterCaption("Copying");
    EXPECT_EQ(one.firstLine, "Copying");
    EXPECT_EQ(one.secondLine, "");
    // Null is accepted and gives two empty lines.
    const MeterCaption none = splitMeterCaption(nullptr);
    EXPECT_TRUE(none.firstLine.empty() && none.secondLine.empty());
}

TEST(MeterLayout, PercentTextHasNoBlank) {
    EXPECT_EQ(meterPercentText(0), "0%");
    EXPECT_EQ(meterPercentText(100), "100%");
}

} // namespace
} // namespace filedeck
