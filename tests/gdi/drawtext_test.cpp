#include "screen_fixture.h"

#include "platform/trace.h"

#include "case_name.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DrawTextTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        courier = font("courier new", -13, 7, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH | FF_ROMAN);
        SelectObject(dc, courier);
        SetBkMode(dc, TRANSPARENT);
        GetTextMetrics(dc, &tm);
    }
    HFONT courier = nullptr;
    TEXTMETRIC tm{};
};

TEST_F(DrawTextTest, CentreVCentreSingleLinePutsTheTextInTheMiddle) {
    RECT r{20, 20, 220, 80};
    int h = DrawText(dc, "MMMMMM", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_GT(h, 0);
    RECT ink = inkBox();
    ASSERT_GT(ink.right, 0);
    // Six cells of 7 pixels, centred: they start at 20 + (200 - 42) / 2.
    EXPECT_GE(ink.left, 99);
    EXPECT_LE(ink.right, 141);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 120, 2.0);
    int cellTop = 20 + (60 - tm.tmHeight) / 2;
    EXPECT_GE(ink.top, cellTop);
    EXPECT_LE(ink.bottom, cellTop + tm.tmHeight);
}

// Over one colour a glyph is copied from its picture on that colour; where the clip cuts its
// box it is blended. Both give the same pixels, in either mode and in more than one colour,
// also where the line runs over two colours (each glyph then on the colour under it).
TEST_F(DrawTextTest, TextOverOneColourLooksTheSameCopiedOrBlended) {
    const RECT area{10, 10, 230, 40};
    bool split = false;
    const auto draw = [&](bool cutByClip, COLORREF colour, int mode) {
        HBRUSH back = CreateSolidBrush(RGB(0, 255, 255));
        FillRect(dc, &area, back);
        DeleteObject(back);
        if (split) {
            const RECT right{120, area.top, area.right, area.bottom};
            HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
            FillRect(dc, &right, yellow);
            DeleteObject(yellow);
        }
        if (cutByClip) {
            // Every other row: no rectangle of the clip holds a whole glyph.
            HRGN clip = CreateRectRgn(0, 0, 0, 0);
            for (int y = area.top; y < area.bottom; y += 2) {
                HRGN row = CreateRectRgn(area.left, y, area.right, y + 1);
                CombineRgn(clip, clip, row, RGN_OR);
                DeleteObject(row);
            }
            SelectClipRgn(dc, clip);
            DeleteObject(clip);
        }
        SetTextColor(dc, colour);
        SetBkColor(dc, RGB(0, 255, 255));
        SetBkMode(dc, mode);
        RECT r = area;
        DrawText(dc, "From: C:\\SMALL\\F1000.DAT gjpq|", -1, &r,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectClipRgn(dc, nullptr);
        std::vector<std::uint32_t> rows;
        for (int y = area.top; y < area.bottom; y += 2)
            for (int x = area.left; x < area.right; ++x)
                rows.push_back(px(x, y));
        return rows;
    };
    for (bool twoColours : {false, true})
        for (int mode : {TRANSPARENT, OPAQUE})
            for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0)}) {
                SCOPED_TRACE(std::to_string(twoColours) + " " + std::to_string(mode) + " " +
                             std::to_string(colour));
                split = twoColours;
                const auto blended = draw(true, colour, mode);
                EXPECT_EQ(draw(false, colour, mode), blended);
                EXPECT_NE(blended, std::vector<std::uint32_t>(blended.size(), 0x00FFFFu));
            }
    SetBkMode(dc, TRANSPARENT);
}

TEST_F(DrawTextTest, RightAlignsAgainstTheRightEdge) {
    RECT r{20, 20, 200, 40};
    DrawText(dc, "MMM", 3, &r, DT_RIGHT | DT_SINGLELINE);
    RECT ink = inkBox();
    EXPECT_LE(ink.right, 200);
    EXPECT_GE(ink.right, 197);
    EXPECT_GE(ink.left, 200 - 21);
}

TEST_F(DrawTextTest, CalcRectGivesTheSizeAndDrawsNothing) {
    RECT r{10, 10, 200, 100};
    int h = DrawText(dc, "Hello", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, tm.tmHeight);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 10 + 35);
    EXPECT_EQ(r.bottom, 10 + tm.tmHeight);
    EXPECT_EQ(inkBox().right, 0);
    EXPECT_FALSE(platform::screen().hasDirty());

    RECT m{0, 0, 200, 0};
    EXPECT_EQ(DrawText(dc, "a\r\nbb\nccc", -1, &m, DT_CALCRECT), 3 * tm.tmHeight);
    EXPECT_EQ(m.right, 21);
}

// A count of 0 draws and measures nothing and leaves the rectangle; an empty text broken into
// lines measures as an empty rectangle.
TEST_F(DrawTextTest, NothingToDrawGivesNothing) {
    RECT r{20, 20, 200, 40};
    EXPECT_EQ(DrawText(dc, "text", 0, &r, DT_CALCRECT), 0);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(DrawText(dc, "text", 0, &r, DT_LEFT), 0);
    EXPECT_EQ(inkBox().right, 0);
    RECT e{20, 20, 200, 40};
    EXPECT_EQ(DrawText(dc, "", -1, &e, DT_CALCRECT), 0);
    EXPECT_EQ(e.right, 20);
    EXPECT_EQ(e.bottom, 20);
    // On one line an empty text still takes a line's height.
    RECT one{20, 20, 200, 40};
    EXPECT_EQ(DrawText(dc, "", -1, &one, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
}

TEST_F(DrawTextTest, WordBreakWrapsBetweenWords) {
    RECT r{0, 0, 70, 0}; // ten cells
    int h = DrawText(dc, "one two three four", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    // "one two" / "three four" each fit in ten cells.
    EXPECT_EQ(h, 2 * tm.tmHeight);
    EXPECT_EQ(r.right, 70);
    RECT w{0, 0, 28, 0}; // a word wider than the box keeps its line and widens the box
    DrawText(dc, "enormously big", -1, &w, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(w.right, 70);
}

struct PrefixCase {
    const char* text;
    UINT format;
    int cells;
};

class Prefixes : public DrawTextTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(Prefixes, MeasureTheShownText) {
    RECT r{0, 0, 200, 0};
    DrawText(dc, GetParam().text, -1, &r, DT_CALCRECT | DT_SINGLELINE | GetParam().format);
    EXPECT_EQ(r.right, 7 * GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Prefixes,
    ::testing::Values(PrefixCase{"&File", 0, 4}, PrefixCase{"&File", DT_NOPREFIX, 5},
                      PrefixCase{"A&&B", 0, 3}, PrefixCase{"A&&B", DT_NOPREFIX, 4},
                      PrefixCase{"Save &As", 0, 7}, PrefixCase{"End&", 0, 3}),
    [](const auto& i) {
        return testnames::caseName(i.index, std::string(i.param.text) +
                                                (i.param.format & DT_NOPREFIX ? " NoPrefix" : ""));
    });

TEST_F(DrawTextTest, PrefixUnderlinesTheNextCharacterOnly) {
    RECT r{10, 10, 200, 40};
    DrawText(dc, "&File", -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
    // Below the baseline, under the F cell (10..17) a dark row; none under "ile".
    int underlineRow = -1;
    for (int y = 10 + tm.tmAscent; y < 10 + tm.tmHeight; ++y) {
        bool full = true;
        for (int x = 10; x < 17; ++x)
            full = full && px(x, y) != 0xFFFFFF;
        if (full) {
            underlineRow = y;
            break;
        }
    }
    ASSERT_GE(underlineRow, 0);
    for (int x = 18; x < 38; ++x)
        EXPECT_EQ(px(x, underlineRow), 0xFFFFFFu) << "x " << x;

    platform::screen().create(W, H);
    RECT all{0, 0, W, H};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawText(dc, "&File", -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    bool anyFull = false;
    for (int x = 10; x < 17; ++x)
        anyFull = anyFull || px(x, underlineRow) == 0xFFFFFF;
    EXPECT_TRUE(anyFull) << "no underline when prefixes are off";
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
    RECT r{10, 10, 24, 30};
    DrawText(dc, "MMMMMMMM", -1, &r, DT_SINGLELINE);
    EXPECT_LE(inkBox().right, 24);
    RECT n{10, 60, 24, 80};
    DrawText(dc, "MMMMMMMM", -1, &n, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(inkBox(RECT{0, 60, W, 80}).right, 50);
}

TEST_F(DrawTextTest, LinesBreakOnCrLfAndLf) {
    RECT r{10, 10, 200, 150};
    DrawText(dc, "M\r\nM\nM", -1, &r, DT_LEFT);
    RECT ink = inkBox();
    EXPECT_GT(ink.bottom - ink.top, 2 * tm.tmHeight);
    EXPECT_LT(ink.right, 18);
}

TEST_F(DrawTextTest, ExpandTabsMovesToEightCellStops) {
    RECT r{0, 0, 200, 0};
    DrawText(dc, "a\tb", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    EXPECT_EQ(r.right, 8 * 7 + 7);
}

TEST_F(DrawTextTest, OpaqueBackgroundFillsTheTextCells) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(192, 192, 192));
    RECT r{10, 10, 200, 40};
    DrawText(dc, "  ", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(px(10, 10), 0xC0C0C0u);
    EXPECT_EQ(px(23, 10 + tm.tmHeight - 1), 0xC0C0C0u);
    EXPECT_EQ(px(24, 10), 0xFFFFFFu);
}

TEST_F(DrawTextTest, TraceNamesTextRectangleColourAndFont) {
    platform::traceEnable(static_cast<unsigned>(platform::TraceChannel::Text));
    platform::traceClear();
    HFONT clock = font("courier new", -13, 7, FW_BOLD, ANSI_CHARSET, DEFAULT_PITCH | FF_ROMAN);
    HDC moved = platform::createDisplayDC(POINT{4, 6}, platform::Region{RECT{0, 0, W, H}});
    SelectObject(moved, clock);
    SetTextColor(moved, RGB(0, 0, 255));
    RECT r{100, 100, 220, 129};
    DrawText(moved, "Sun, Jan 5/97", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    TextOut(moved, 2, 3, "&x", 2);
    auto lines = platform::traceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        "text: \"Sun, Jan 5/97\" at 104,106-224,135 color #0000FF font \"courier new\" -13 700");
    TEXTMETRIC m{};
    GetTextMetrics(moved, &m);
    EXPECT_EQ(lines[1], "text: \"&x\" at 6,9-20," + std::to_string(9 + m.tmHeight) +
                            " color #0000FF font \"courier new\" -13 700");
    // Measuring is not drawing.
    DrawText(moved, "quiet", -1, &r, DT_CALCRECT);
    EXPECT_EQ(platform::traceLines().size(), 2u);
    platform::destroyDisplayDC(moved);
}

TEST_F(DrawTextTest, TextAlignPlacesTextOutAroundThePoint) {
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    TextOut(dc, 100, 50, "MM", 2);
    RECT ink = inkBox();
    EXPECT_LE(ink.right, 100);
    EXPECT_GE(ink.left, 86);
    EXPECT_LE(ink.bottom, 50);

    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_UPDATECP);
    MoveTo(dc, 10, 100);
    TextOut(dc, 0, 0, "MM", 2);
    POINT p{};
    GetCurrentPositionEx(dc, &p);
    EXPECT_EQ(p.x, 24);
    EXPECT_EQ(p.y, 100);
}

} // namespace

namespace {

TEST_F(DrawTextTest, ExtTextOutFillsAndClipsToItsRectangle) {
    SetBkColor(dc, RGB(0, 255, 255));
    RECT r{10, 10, 30, 30};
    ASSERT_TRUE(ExtTextOut(dc, 12, 12, ETO_OPAQUE | ETO_CLIPPED, &r, "MMMMMMMM", 8, nullptr));
    EXPECT_EQ(px(10, 10), 0x00FFFFu);
    EXPECT_EQ(px(29, 29), 0x00FFFFu);
    EXPECT_EQ(inkBox().right, 30) << "text past the rectangle is clipped";
    int dx[3] = {20, 20, 20};
    ASSERT_TRUE(ExtTextOut(dc, 10, 60, 0, nullptr, "MMM", 3, dx));
    RECT ink = inkBox(RECT{0, 50, W, 90});
    EXPECT_GT(ink.right - ink.left, 45) << "advances from the array";
}

// A count is the length: a NUL within it is a character of the font like any other, and what
// follows it is drawn and measured too. Only a text without a count ends at its NUL.
TEST_F(DrawTextTest, ACountedTextGoesOnPastANul) {
    platform::traceEnable(static_cast<unsigned>(platform::TraceChannel::Text));
    platform::traceClear();
    const char text[] = "M\0MM";
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(192, 192, 192));
    ASSERT_TRUE(TextOut(dc, 10, 10, text, 4));
    EXPECT_EQ(px(10 + 4 * 7 - 1, 10), 0xC0C0C0u) << "the fourth cell is filled";
    EXPECT_EQ(px(10 + 4 * 7, 10), 0xFFFFFFu);
    EXPECT_GT(inkBox(RECT{10 + 2 * 7, 10, 10 + 4 * 7, 10 + tm.tmHeight}).right, 0)
        << "the Ms after the NUL are drawn";
    const auto lines = platform::traceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("text: \"M\\x00MM\" at 10,10-38,")) << lines[0];

    SetBkMode(dc, TRANSPARENT);
    RECT band{10, 40, 100, 60};
    ASSERT_TRUE(ExtTextOut(dc, 10, 40, ETO_CLIPPED, &band, text, 4, nullptr));
    EXPECT_GT(inkBox(RECT{10 + 2 * 7, 40, 10 + 4 * 7, 40 + tm.tmHeight}).right, 0);

    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint(dc, text, 4, &size));
    EXPECT_EQ(size.cx, 4 * 7);
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(dc, text, 4, 0, nullptr)), 4 * 7);
    EXPECT_EQ(LOWORD(TabbedTextOut(dc, 10, 70, text, 4, 0, nullptr, 10)), 4 * 7);
    RECT calc{0, 0, 200, 100};
    DrawText(dc, text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right, 7) << "without a count the text ends at its NUL";
}

// In the DOS character set a NUL is an empty cell, as on a PC's screen; an ANSI font has no
// character there and shows the one it puts for any byte it lacks.
TEST_F(DrawTextTest, ANulInAnOemFontIsABlankCell) {
    HFONT oem = font("courier new", -13, 7, FW_NORMAL, OEM_CHARSET, FIXED_PITCH);
    SelectObject(dc, oem);
    ASSERT_TRUE(TextOut(dc, 10, 10, "\0", 1));
    EXPECT_EQ(inkBox().right, 0);
    SelectObject(dc, courier);
    DeleteObject(oem);
    TextOut(dc, 10, 10, "\0", 1);
    TextOut(dc, 60, 10, "\x01", 1);
    const RECT nul = inkBox(RECT{0, 0, 50, 50});
    EXPECT_GT(nul.right, 0);
    int differ = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            differ += px(x, y) != px(50 + x, y);
    EXPECT_EQ(differ, 0);
}

TEST_F(DrawTextTest, EndEllipsisShortensTheLineToFit) {
    RECT r{0, 0, 70, 20};
    RECT calc = r;
    DrawText(dc, "abcdefghijklmnop", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(calc.right, 70);
}

// A text drawn again and again the same way (a clock redrawn at every tick) is drawn from a
// picture of its first drawings from the third time on: every drawing must give the pixels and
// the changed area of the first, also where the clip or the rectangle cuts it and where the
// glyphs reach past their cells.
struct RepeatCase {
    const char* name;
    const char* face;
    int height;
    int weight;
    BYTE italic;
    RECT box;  // DrawText's rectangle
    RECT clip; // an application clip, or empty
};

class RepeatedText : public ScreenTest, public ::testing::WithParamInterface<RepeatCase> {
  protected:
    // A background that tells every pixel apart, so that any pixel drawn outside the cells
    // shows.
    static void paintBackground() {
        auto& surface = platform::screen().surface;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                surface.row(y)[x] = static_cast<std::uint32_t>(x * 0x010203 + y * 0x030507);
    }

    struct Drawing {
        std::vector<std::uint32_t> pixels;
        std::vector<RECT> changed;
    };

    Drawing draw(const char* text, COLORREF fore, COLORREF back) {
        paintBackground();
        platform::screen().takeDirty();
        SetTextColor(dc, fore);
        SetBkColor(dc, back);
        RECT box = GetParam().box;
        DrawText(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return Drawing{platform::screen().surface.pixels, platform::screen().takeDirty()};
    }
};

bool sameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return std::ranges::equal(a, b, [](const RECT& x, const RECT& y) {
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    });
}

TEST_P(RepeatedText, EveryDrawingGivesThePixelsOfTheFirst) {
    const RepeatCase& c = GetParam();
    HFONT f = CreateFont(c.height, 0, 0, 0, c.weight, c.italic, 0, 0, ANSI_CHARSET, 0, 0, 0,
                         DEFAULT_PITCH | FF_DONTCARE, c.face);
    HGDIOBJ old = SelectObject(dc, f);
    SetBkMode(dc, OPAQUE);
    if (c.clip.right > c.clip.left) {
        HRGN clip = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        SelectClipRgn(dc, clip);
        DeleteObject(clip);
    }
    const COLORREF blue = RGB(0, 0, 255), grey = RGB(192, 192, 192);
    const Drawing first = draw("Fri, Dec 25/26", blue, grey);
    for (int again = 2; again <= 4; ++again) {
        SCOPED_TRACE(again);
        const Drawing next = draw("Fri, Dec 25/26", blue, grey);
        EXPECT_TRUE(next.pixels == first.pixels);
        EXPECT_TRUE(sameRects(next.changed, first.changed));
    }
    // Other colours and another text are drawings of their own.
    const Drawing red = draw("Fri, Dec 25/26", RGB(255, 0, 0), grey);
    EXPECT_FALSE(red.pixels == first.pixels);
    EXPECT_TRUE(draw("Fri, Dec 25/26", RGB(255, 0, 0), grey).pixels == red.pixels);
    EXPECT_TRUE(draw("Fri, Dec 25/26", RGB(255, 0, 0), grey).pixels == red.pixels);
    const Drawing time = draw("08:21:16", blue, grey);
    EXPECT_FALSE(time.pixels == first.pixels);
    EXPECT_TRUE(draw("08:21:16", blue, grey).pixels == time.pixels);
    EXPECT_TRUE(draw("08:21:16", blue, grey).pixels == time.pixels);
    EXPECT_TRUE(draw("Fri, Dec 25/26", blue, grey).pixels == first.pixels);
    SelectClipRgn(dc, nullptr);
    SelectObject(dc, old);
    DeleteObject(f);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RepeatedText,
    ::testing::Values(
        RepeatCase{
            "bold sans in the open", "MS Sans Serif", -13, FW_BOLD, 0, {20, 20, 200, 50}, {}},
        RepeatCase{"courier cut by its rectangle",
                   "Courier New",
                   -16,
                   FW_NORMAL,
                   0,
                   {60, 20, 110, 40},
                   {}},
        RepeatCase{"serif italic past its cells",
                   "Times New Roman",
                   -20,
                   FW_NORMAL,
                   1,
                   {20, 60, 220, 100},
                   {}},
        RepeatCase{"sans under a clip",
                   "Arial",
                   -14,
                   FW_NORMAL,
                   0,
                   {20, 100, 220, 130},
                   {70, 105, 150, 125}}),
    [](const auto& i) { return testnames::caseName(i.index, i.param.name); });

} // namespace
