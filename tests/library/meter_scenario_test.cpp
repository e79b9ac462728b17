// METER drawn on the headless screen: panel heights, fill widths at chosen pixels, the
// pause at 100 and the single meter.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/library_state.h"
#include "frame/meter_paint.h"
#include "frame/plain_window.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

namespace filedeck {
namespace {

using platform::Scenario;
using namespace filedeck::testing;

constexpr COLORREF DARK_RED = RGB(128, 0, 0);
constexpr COLORREF CYAN = RGB(0, 255, 255);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr std::uint32_t GREY_PIXEL = 0x808080;
constexpr std::uint32_t LIGHT_GREY_PIXEL = 0xC0C0C0;

void meter(int percentage, const char* caption = "Reading/Verifying ... WEB.IDX") {
    METER(50, 100, 300, 24, DARK_RED, CYAN, BLUE, static_cast<std::int16_t>(percentage), caption);
}

int windowHeight(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

POINT clientOrigin(HWND window) {
    POINT p{0, 0};
    ClientToScreen(window, &p);
    return p;
}

struct PanelCase {
    const char* name;
    const char* caption;
    int extraLines;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

const PanelCase panelCases[] = {
    {"NullCaption", nullptr, 0}, {"OneLine", "Reading", 2}, {"TwoLines", "From: A|To: B", 3}};

class MeterPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(MeterPanel, HeightFollowsTheCaption) {
    const PanelCase& c = GetParam();
    Scenario s;
    ASSERT_TRUE(s.start([&] {
        meter(0, c.caption);
        waitForKey();
        meter(100);
        return 0;
    })) << s.startError();
    HWND window = plainWindow(METER_WINDOW);
    ASSERT_NE(window, nullptr);
    const int line = libraryState().meter.lineHeight;
    EXPECT_GT(line, 0);
    EXPECT_EQ(windowHeight(window), 24 + line / 2 + 6 + c.extraLines * line);
    if (c.extraLines == 3) {
        // From: A above To: B, each centred in its own line.
        const auto first = s.traceMatching("\"From: A\"");
        const auto second = s.traceMatching("\"To: B\"");
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
    }
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
}

INSTANTIATE_TEST_SUITE_P(Captions, MeterPanel, ::testing::ValuesIn(panelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Meter, FillsTheBarAtChosenPixels) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        meter(0);
        waitForKey();
        meter(50);
        waitForKey();
        meter(100);
        return 0;
    })) << s.startError();
    HWND window = plainWindow(METER_WINDOW);
    ASSERT_NE(window, nullptr);
    const POINT o = clientOrigin(window);
    const MeterState& m = libraryState().meter;
    // Just inside the groove, above the percentage text.
    const int row = o.y + m.panelHeight - 24 - 13 + 5;
    EXPECT_EQ(s.pixel(o.x + 2, o.y + 2), pixelOf(CYAN));
    EXPECT_EQ(s.pixel(o.x + 12, row), LIGHT_GREY_PIXEL); // 0 %: nothing filled
    EXPECT_EQ(s.pixel(o.x + 140, row), LIGHT_GREY_PIXEL);
    EXPECT_TRUE(anyTraceLine(s, "\"0%\"", "#800000"));

    s.key(VK_SPACE);
    EXPECT_EQ(s.pixel(o.x + 12, row), GREY_PIXEL); // 136 pixels filled
    EXPECT_EQ(s.pixel(o.x + 140, row), GREY_PIXEL);
    EXPECT_EQ(s.pixel(o.x + 150, row), LIGHT_GREY_PIXEL);
    EXPECT_TRUE(anyTraceLine(s, "\"50%\""));

    const std::uint64_t before = s.now();
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
    EXPECT_GE(s.now() - before, 18u * 55u); // the full bar stays about a second
    EXPECT_TRUE(anyTraceLine(s, "\"100%\""));
    EXPECT_EQ(plainWindow(METER_WINDOW), nullptr);
    EXPECT_EQ(s.findWindow(PLAIN_CLASS, nullptr), nullptr);
}

TEST(Meter, TheFullBarFills273PixelsOfA300PixelMeter) {
    Scenario s;
    std::uint32_t at280 = 0;
    std::uint32_t at286 = 0;
    ASSERT_TRUE(s.start([&] {
        meter(0);
        HWND window = plainWindow(METER_WINDOW);
        HDC dc = GetDC(window);
        paintMeterBar(dc, 100);
        const int row = libraryState().meter.panelHeight - 24 - 13 + 5;
        at280 = GetPixel(dc, 280, row);
        at286 = GetPixel(dc, 286, row);
        ReleaseDC(window, dc);
        meter(100);
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(at280, RGB(128, 128, 128));
    EXPECT_NE(at286, RGB(128, 128, 128)); // 6 + 273 + 6 = 285 is the groove's last pixel
}

TEST(Meter, ASecondZeroDoesNotOpenASecondMeter) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        meter(0, "First|Caption");
        meter(30);
        meter(0, "Other");
        waitForKey();
        meter(100);
        return 0;
    })) << s.startError();
    int meters = 0;
    for (HWND w : s.topWindows()) {
        char name[64] = {};
        GetClassName(w, name, sizeof name);
        meters += std::string(name) == PLAIN_CLASS;
    }
    EXPECT_EQ(meters, 1);
    EXPECT_FALSE(anyTraceLine(s, "\"Other\""));
    EXPECT_EQ(libraryState().meter.firstLine, "First");
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
}

TEST(Meter, ACallWhileClosedDrawsNothing) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        meter(40);
        meter(100);
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    EXPECT_FALSE(anyTraceLine(s, "\"40%\""));
    EXPECT_FALSE(anyTraceLine(s, "window", PLAIN_CLASS));
}

} // namespace
} // namespace filedeck
