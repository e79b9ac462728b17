// METER drawn on the headless screen: panel heights, fill widths at chosen pixels, the
// pause at 100 and the single meter.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/drawing.h"
#include "frame/library_state.h"
#include "frame/meter_paint.h"
#include "frame/plain_window.h"
#include "platform/screen_watch.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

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

// The top of the rectangle a text trace line names ("... at left,top-right,bottom ...").
int textTop(const std::string& line) {
    const auto at = line.find(" at ");
    const auto comma = line.find(',', at);
    return std::stoi(line.substr(comma + 1));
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
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(second.empty());
        EXPECT_LT(textTop(first.front()), textTop(second.front()));
    }
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
}

INSTANTIATE_TEST_SUITE_P(Captions, MeterPanel, ::testing::ValuesIn(panelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Along a row inside the groove, the filled part of f pixels ends in its light edge at
// f + 5 and its dark edge at f + 6; what lies beyond is the empty groove.
void expectFillEdge(const Scenario& s, int x0, int row, int fill) {
    SCOPED_TRACE("fill " + std::to_string(fill));
    EXPECT_EQ(s.pixel(x0 + fill + 4, row), GREY_PIXEL);
    EXPECT_EQ(s.pixel(x0 + fill + 5, row), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(x0 + fill + 6, row), GREY_PIXEL);
    EXPECT_EQ(s.pixel(x0 + fill + 7, row), LIGHT_GREY_PIXEL);
}

TEST(Meter, FillsTheBarAtChosenPixels) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        meter(0);
        waitForKey();
        meter(50);
        waitForKey();
        // What the call with 100 draws before the full bar covers it.
        HWND window = plainWindow(METER_WINDOW);
        HDC dc = GetDC(window);
        paintMeterFill(dc, 100);
        ReleaseDC(window, dc);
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
    // 0 %: the empty groove with its sunken edges at 9 and 10.
    EXPECT_EQ(s.pixel(o.x + 9, row), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(o.x + 10, row), GREY_PIXEL);
    EXPECT_EQ(s.pixel(o.x + 11, row), LIGHT_GREY_PIXEL);
    EXPECT_EQ(s.pixel(o.x + 140, row), LIGHT_GREY_PIXEL);

    s.key(VK_SPACE);
    expectFillEdge(s, o.x, row, 136);
    EXPECT_EQ(s.pixel(o.x + 12, row), GREY_PIXEL);
    EXPECT_FALSE(s.traceMatching("\"50%\"").empty());

    s.key(VK_SPACE);
    expectFillEdge(s, o.x, row, 273);

    const std::uint64_t before = s.now();
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
    EXPECT_GE(s.now() - before, 18u * 55u); // the full bar stays about a second
    EXPECT_FALSE(s.traceMatching("\"100%\"").empty());
    EXPECT_EQ(plainWindow(METER_WINDOW), nullptr);
}

// The meter's whole panel as the screen shows it now.
std::vector<std::uint32_t> panelPixels(const Scenario& s) {
    HWND window = plainWindow(METER_WINDOW);
    const POINT o = clientOrigin(window);
    const MeterState& m = libraryState().meter;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < m.panelHeight; ++y) {
        for (int x = 0; x < m.width; ++x) {
            pixels.push_back(s.pixel(o.x + x, o.y + y));
        }
    }
    return pixels;
}

void repaintMeter() {
    HWND window = plainWindow(METER_WINDOW);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// Drawn percent by percent (the fill growing by two or three pixels a step) and then in jumps,
// the panel is the one a repaint draws whole at the last percentage.
TEST(Meter, AGrowingBarLooksLikeTheWholeBarDrawnAtItsPercentage) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        meter(0);
        UpdateWindow(plainWindow(METER_WINDOW)); // the opening paint, before the steps
        for (int p = 1; p <= 57; ++p) {
            meter(p);
            meter(p); // a repeated percentage draws nothing more
        }
        waitForKey();
        repaintMeter();
        waitForKey();
        for (int p : {60, 61, 75, 76, 99}) {
            meter(p);
        }
        waitForKey();
        repaintMeter();
        waitForKey();
        meter(100);
        return 0;
    })) << s.startError();
    ASSERT_NE(plainWindow(METER_WINDOW), nullptr);
    const auto stepped = panelPixels(s);
    s.key(VK_SPACE);
    EXPECT_EQ(stepped, panelPixels(s)) << "at 57 %";
    EXPECT_FALSE(s.traceMatching("\"57%\"").empty());

    s.key(VK_SPACE);
    const auto jumped = panelPixels(s);
    s.key(VK_SPACE);
    EXPECT_EQ(jumped, panelPixels(s)) << "at 99 %";

    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
}

// The panel drawn the plain way, everything over everything: the whole panel, the empty
// groove, then the bar.
void paintMeterLayered(int percentage) {
    HWND window = plainWindow(METER_WINDOW);
    const MeterState& m = libraryState().meter;
    HDC dc = GetDC(window);
    HGDIOBJ oldFont = SelectObject(dc, libraryState().boldFont);
    drawBevelBox(dc, 0, 0, m.width, m.panelHeight, m.panelColour, 1);
    drawBevelBox(dc, 6, m.panelHeight - m.barHeight - 13, m.width - 12, m.barHeight + 6,
                 RGB(192, 192, 192), 4);
    drawCentredText(dc, m.firstLine, m.captionColour, 10, m.lineHeight / 2, m.width - 20,
                    m.lineHeight);
    drawCentredText(dc, m.secondLine, m.captionColour, 10, static_cast<int>(m.lineHeight * 1.5),
                    m.width - 20, m.lineHeight);
    SelectObject(dc, oldFont);
    paintMeterBar(dc, percentage);
    ReleaseDC(window, dc);
}

struct OpenedCase {
    const char* name;
    const char* caption;
    int percentage;
};

void PrintTo(const OpenedCase& c, std::ostream* os) {
    *os << c.name;
}

class MeterOpened : public ::testing::TestWithParam<OpenedCase> {};

// Opening and a repaint draw each pixel once, leaving out what a later fill covers; the
// picture is the one the layers drawn one over the other give.
TEST_P(MeterOpened, LooksLikeTheLayersDrawnOneOverTheOther) {
    const OpenedCase c = GetParam();
    Scenario s;
    ASSERT_TRUE(s.start([c] {
        meter(0, c.caption);
        if (c.percentage != 0) {
            meter(c.percentage, c.caption);
        }
        waitForKey();
        paintMeterLayered(c.percentage);
        waitForKey();
        repaintMeter();
        waitForKey();
        meter(100, c.caption);
        return 0;
    })) << s.startError();
    const auto drawn = panelPixels(s);
    s.key(VK_SPACE);
    const auto layered = panelPixels(s);
    EXPECT_EQ(drawn, layered) << "opened";
    s.key(VK_SPACE);
    EXPECT_EQ(panelPixels(s), layered) << "repainted";
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
}

const OpenedCase openedCases[] = {{"NoCaptionAtZero", nullptr, 0},
                                  {"OneLineAtOne", "Reading", 1},
                                  {"OneLineAtTwo", "Reading", 2},
                                  {"TwoLinesAtThirtySeven", "From: A|To: B", 37},
                                  {"TwoLinesAtNinetyNine", "From: A|To: B", 99}};
INSTANTIATE_TEST_SUITE_P(Percentages, MeterOpened, ::testing::ValuesIn(openedCases),
                         [](const ::testing::TestParamInfo<OpenedCase>& i) {
                             return std::string(i.param.name);
                         });

// The full bar alone as drawBevelBox draws it, with its text.
void paintFullBarLayered() {
    HWND window = plainWindow(METER_WINDOW);
    const MeterState& m = libraryState().meter;
    HDC dc = GetDC(window);
    HGDIOBJ oldFont = SelectObject(dc, libraryState().boldFont);
    drawBevelBox(dc, 6, m.panelHeight - m.barHeight - 13, m.width - 12, m.barHeight + 6,
                 RGB(128, 128, 128), 3);
    drawCentredText(dc, "100%", m.percentColour, 9, m.panelHeight - m.barHeight - 7, m.width - 21,
                    m.barHeight - 6);
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
}

void paintFullBar() {
    HWND window = plainWindow(METER_WINDOW);
    HDC dc = GetDC(window);
    paintMeterBar(dc, 100);
    ReleaseDC(window, dc);
}

// Meters opened again with the same size and colours (a copy opens one per file) draw their
// fills from what the first one drew; they look as the layers drawn one over the other do,
// also after one of another size, and so does the full bar.
TEST(Meter, MetersOpenedAgainLookLikeTheLayers) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        meter(0, "From: A|To: B");
        meter(100);
        METER(40, 90, 420, 20, DARK_RED, CYAN, BLUE, 0, "Other");
        METER(40, 90, 420, 20, DARK_RED, CYAN, BLUE, 100, "Other");
        meter(0, "From: Second|To: Meter");
        waitForKey();
        paintMeterLayered(0);
        waitForKey();
        paintFullBar();
        waitForKey();
        paintFullBarLayered();
        waitForKey();
        meter(100);
        return 0;
    })) << s.startError();
    const auto opened = panelPixels(s);
    s.key(VK_SPACE);
    EXPECT_EQ(opened, panelPixels(s)) << "opened";
    s.key(VK_SPACE);
    const auto full = panelPixels(s);
    s.key(VK_SPACE);
    EXPECT_EQ(full, panelPixels(s)) << "full";
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
}

// The program's side: a meter opened with a caption, the layers drawn over it, then closed.
void openThenLayers(const char* caption) {
    meter(0, caption);
    waitForKey();
    paintMeterLayered(0);
    waitForKey();
    meter(100);
}

// The test's side: the opened meter against the layers over it.
void expectOpeningLikeLayers(Scenario& s) {
    const auto opened = panelPixels(s);
    s.key(VK_SPACE);
    EXPECT_EQ(opened, panelPixels(s));
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
}

struct ReopenedCase {
    const char* name;
    const char* before; // the caption of the meter that closed there
    const char* after;
};

const ReopenedCase reopenedCases[] = {
    {"LongerToShorter", "From: C:\\SOME\\LONGER\\NAME.TXT|To: C:\\OUT\\LONGER\\NAME.TXT",
     "From: A|To: B"},
    {"ShorterToLonger", "From: A|To: B", "From: C:\\SMALL\\F1009.DAT|To: C:\\OUT\\F1009.DAT"},
    {"OneCharacterApart", "From: C:\\SMALL\\F1009.DAT|To: C:\\OUT\\F1009.DAT",
     "From: C:\\SMALL\\F1010.DAT|To: C:\\OUT\\F1010.DAT"},
    {"TheSame", "From: A|To: B", "From: A|To: B"},
    {"FirstLineEmpty", "From: A|To: B", "|To: Somewhere else"},
};

// A meter opened where the last one closed, with nothing drawn there since, draws only what
// differs from what the screen shows; it looks as the layers do, whatever the old captions were.
TEST(Meter, AMeterOpenedWhereTheLastClosedLooksLikeTheLayers) {
    Scenario s;
    std::vector<bool> keptShown;
    ASSERT_TRUE(s.start([&keptShown] {
        for (const ReopenedCase& c : reopenedCases) {
            meter(0, c.before);
            meter(57, c.before);
            meter(100, c.before);
            keptShown.push_back(platform::screenUntouched(libraryState().meterShown.watch));
            openThenLayers(c.after);
        }
        return 0;
    })) << s.startError();
    for (std::size_t i = 0; i < std::size(reopenedCases); ++i) {
        const auto opened = panelPixels(s);
        s.key(VK_SPACE);
        EXPECT_EQ(opened, panelPixels(s)) << reopenedCases[i].name;
        s.key(VK_SPACE);
    }
    ASSERT_TRUE(s.ended());
    ASSERT_EQ(keptShown.size(), std::size(reopenedCases));
    for (std::size_t i = 0; i < keptShown.size(); ++i) {
        EXPECT_TRUE(keptShown[i]) << reopenedCases[i].name << ": the old meter's pixels were found";
    }
}

// Drawn over in between, or partly covered when it drew, the last meter's place is drawn whole.
TEST(Meter, AMeterOpenedOverWhatOthersDrewThereLooksLikeTheLayers) {
    Scenario s;
    bool keptAfterFill = true;
    bool keptUnderCover = true;
    ASSERT_TRUE(s.start([&] {
        meter(0, "From: First|To: Meter");
        meter(100);
        HDC screen = GetDC(nullptr);
        const RECT across{0, 130, 400, 134}; // through the captions
        FillRect(screen, &across, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(nullptr, screen);
        keptAfterFill = platform::screenUntouched(libraryState().meterShown.watch);
        meter(0, "From: Second|To: Meter");
        // A window above the meter's corner, there before the meter drew and gone without a
        // paint: its pixels stay where the meter did not draw.
        HWND cover = CreateWindowEx(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_BORDER | WS_VISIBLE,
                                    40, 90, 60, 40, nullptr, nullptr, nullptr, nullptr);
        meter(100);
        meter(0, "From: Third|To: Meter");
        meter(100);
        DestroyWindow(cover);
        keptUnderCover = platform::screenUntouched(libraryState().meterShown.watch);
        openThenLayers("From: Fourth|To: Meter");
        return 0;
    })) << s.startError();
    EXPECT_FALSE(keptAfterFill);
    EXPECT_FALSE(keptUnderCover);
    expectOpeningLikeLayers(s);
}

TEST(Meter, ThePercentageIsDrawnInItsColourInsideTheBar) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        meter(0);
        waitForKey();
        meter(100);
        return 0;
    })) << s.startError();
    const auto shown = s.traceMatching("\"0%\"");
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find("#800000"), std::string::npos) << shown.front();
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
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
    for (HWND w : topLevelWindows()) {
        char name[64] = {};
        GetClassName(w, name, sizeof name);
        meters += std::string(name) == PLAIN_CLASS;
    }
    EXPECT_EQ(meters, 1);
    EXPECT_TRUE(s.traceMatching("\"Other\"").empty());
    EXPECT_EQ(libraryState().meter.firstLine, "First");
    s.key(VK_SPACE);
    ASSERT_TRUE(s.ended());
}

// The first and last columns of the panel's first caption line that hold ink.
std::pair<int, int> captionInk(const Scenario& s) {
    const POINT o = clientOrigin(plainWindow(METER_WINDOW));
    const MeterState& m = libraryState().meter;
    const COLORREF c = m.panelColour;
    const std::uint32_t panel = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    int first = m.width;
    int last = -1;
    for (int x = 10; x < m.width - 10; ++x) {
        for (int y = m.lineHeight / 2; y < m.lineHeight / 2 + m.lineHeight; ++y) {
            if (s.pixel(o.x + x, o.y + y) != panel) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// A file's name is shown as it is: an ampersand in it is one more character, not the mark of
// a mnemonic (a&b.txt showed as 'AB.TXT' with the B underlined).
TEST(Meter, AnAmpersandInTheCaptionIsShownAsItIs) {
    std::pair<int, int> ink[2];
    const char* captions[] = {"A&B", "AXB"};
    for (int i = 0; i < 2; ++i) {
        Scenario s;
        const char* caption = captions[i];
        ASSERT_TRUE(s.start([caption] {
            meter(0, caption);
            waitForKey();
            meter(100, caption);
            return 0;
        })) << s.startError();
        ink[i] = captionInk(s);
        s.key(VK_SPACE);
        ASSERT_TRUE(s.ended());
    }
    EXPECT_LT(ink[0].first, ink[0].second);
    EXPECT_EQ(ink[0], ink[1]) << "the same three cells as AXB";
}

TEST(Meter, ACallWhileClosedDrawsNothing) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        meter(40);
        meter(100);
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(s.traceMatching("\"40%\"").empty());
    EXPECT_TRUE(s.traceMatching(PLAIN_CLASS).empty());
}

} // namespace
} // namespace filedeck
