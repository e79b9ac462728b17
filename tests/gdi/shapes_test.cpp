/*
 * Draws through GDI calls on the fixture's dc and then reads the screen's pixels back to see what
 * they did. px gives a pixel as 0xRRGGBB, while RGB() builds a COLORREF with red in the lowest
 * byte, so the same colour is written in two orders here. inkBox gives the bounds of what was
 * drawn, with right and bottom exclusive as in a RECT. The tests count on a white screen and a
 * black pen at the start. Inside a test, the selected objects, current position, raster mode and
 * clip stay in the DC from one call to the next, so the order of calls matters.
 */
#include "screen_fixture.h"

#include <vector>

namespace {

using Shapes = ScreenTest;

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;

struct LineCase {
    POINT from, to;
};

// ScreenTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class Lines : public ScreenTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, LineToLeavesTheLastPixel) {
    const LineCase& c = GetParam();
    MoveTo(dc, c.from.x, c.from.y);
    ASSERT_TRUE(LineTo(dc, c.to.x, c.to.y));
    EXPECT_EQ(px(c.from.x, c.from.y), BLACK) << "first pixel drawn";
    EXPECT_EQ(px(c.to.x, c.to.y), WHITE) << "last pixel left";
    // A line has one pixel for each step along its longer axis, and its end point is left out:
    // from (40, 10) to (10, 22) that is max(30, 12) = 30 dark pixels.
    int n = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    int dark = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            dark += px(x, y) == BLACK;
    EXPECT_EQ(dark, n);
    POINT p{};
    // The position moves to the end point although that pixel stays white, so the next LineTo of a
    // chain draws the joint as its own first pixel.
    GetCurrentPositionEx(dc, &p);
    EXPECT_EQ(p.x, c.to.x);
    EXPECT_EQ(p.y, c.to.y);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, Lines,
    ::testing::Values(LineCase{{10, 10}, {20, 10}}, LineCase{{20, 10}, {10, 10}},
                      LineCase{{10, 10}, {10, 30}}, LineCase{{10, 30}, {10, 10}},
                      LineCase{{10, 10}, {25, 25}}, LineCase{{40, 10}, {10, 22}}),
    [](const auto& i) {
        // Test names may hold only letters, digits and underscores, which gives names like
        // From10x10To20x10. A negative coordinate would put a minus sign into the name and make it
        // invalid.
        const LineCase& c = i.param;
        return "From" + std::to_string(c.from.x) + "x" + std::to_string(c.from.y) + "To" +
               std::to_string(c.to.x) + "x" + std::to_string(c.to.y);
    });

TEST_F(Shapes, MoveToReturnsTheOldPosition) {
    MoveTo(dc, 5, 7);
    // The old position comes back packed, x in the low word and y in the high word: (5, 7) is
    // 0x00070005.
    EXPECT_EQ(MoveTo(dc, 1, 2), static_cast<DWORD>(MAKELONG(5, 7)));
    POINT old{};
    MoveToEx(dc, 3, 4, &old);
    EXPECT_EQ(old.x, 1);
    EXPECT_EQ(old.y, 2);
}

TEST_F(Shapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, red);
    SelectObject(dc, blue);
    // Right and bottom are exclusive, so the outline lies on columns 10 and 19 and rows 10 and 15,
    // and the brush gets columns 11 to 18 and rows 11 to 14.
    ASSERT_TRUE(Rectangle(dc, 10, 10, 20, 16));
    for (int x = 10; x < 20; ++x) {
        EXPECT_EQ(px(x, 10), 0xFF0000u);
        EXPECT_EQ(px(x, 15), 0xFF0000u);
    }
    for (int y = 10; y < 16; ++y) {
        EXPECT_EQ(px(10, y), 0xFF0000u);
        EXPECT_EQ(px(19, y), 0xFF0000u);
    }
    for (int y = 11; y < 15; ++y)
        for (int x = 11; x < 19; ++x)
            EXPECT_EQ(px(x, y), 0x0000FFu);
    EXPECT_EQ(inkBox().right, 20);
    EXPECT_EQ(inkBox().bottom, 16);
}

TEST_F(Shapes, RectangleWithoutPenFillsOnePixelShort) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // With NULL_PEN the box loses one more column and row than its exclusive edges: the fill
    // covers columns 10 to 18 and rows 10 to 14, so the ink ends at 19 and 15.
    Rectangle(dc, 10, 10, 20, 16);
    RECT ink = inkBox();
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.right, 19);
    EXPECT_EQ(ink.bottom, 15);
}

TEST_F(Shapes, HollowBrushLeavesTheInside) {
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    Rectangle(dc, 10, 10, 20, 20);
    EXPECT_EQ(px(15, 15), WHITE);
    EXPECT_EQ(px(10, 15), BLACK);
}

TEST_F(Shapes, FillRectCoversExactlyTheRectangle) {
    RECT r{7, 9, 17, 15};
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(FillRect(dc, &r, b));
    // A count of 10 x 6 = 60 pixels together with matching bounds rules out both gaps and spill.
    int count = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            count += px(x, y) == 0x010203u;
    EXPECT_EQ(count, (r.right - r.left) * (r.bottom - r.top));
    RECT ink = inkBox();
    EXPECT_EQ(ink.left, 7);
    EXPECT_EQ(ink.top, 9);
    EXPECT_EQ(ink.right, 17);
    EXPECT_EQ(ink.bottom, 15);
}

TEST_F(Shapes, FillRectTakesASystemColourIndexAsBrush) {
    RECT r{0, 0, 4, 4};
    constexpr int COLOR_BTNFACE = 15;
    // FillRect accepts a system colour index plus one in place of a handle; the added one keeps
    // index 0 from looking like a null brush. Here 15 + 1 = 16 is passed.
    ASSERT_TRUE(FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(px(0, 0), 0xC0C0C0u);
}

TEST_F(Shapes, FrameRectDrawsOnlyTheBorder) {
    RECT r{10, 10, 15, 14};
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The frame is one pixel thick inside the rectangle, so its corners are (10, 10) and (14, 13),
    // and (12, 12) lies within.
    EXPECT_EQ(px(10, 10), BLACK);
    EXPECT_EQ(px(14, 13), BLACK);
    EXPECT_EQ(px(12, 12), WHITE);
    EXPECT_EQ(inkBox().right, 15);
}

TEST_F(Shapes, InversionsTwiceRestore) {
    RECT r{5, 5, 50, 40};
    FillRect(dc, &r, CreateSolidBrush(RGB(10, 200, 30)));
    // This is a copy of the pixels, so later drawing does not change it and the whole surface can
    // be compared at the end.
    std::vector<std::uint32_t> before = platform::screen().surface.pixels;
    RECT i{0, 0, 30, 30};
    InvertRect(dc, &i);
    // Each channel is inverted on its own: 0x0AC81E becomes 0xF537E1.
    EXPECT_EQ(px(10, 10), 0xF537E1u);
    InvertRect(dc, &i);
    // The focus rectangle is drawn by XOR, so the same call with the same rectangle takes it away
    // again.
    DrawFocusRect(dc, &r);
    EXPECT_NE(platform::screen().surface.pixels, before);
    DrawFocusRect(dc, &r);
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 0)));
    MoveTo(dc, 0, 0);
    LineTo(dc, 60, 33);
    // LineTo has moved the position, so it must go back to the start; only the same pixels XORed
    // twice with the same pen return to their old values.
    MoveTo(dc, 0, 0);
    LineTo(dc, 60, 33);
    EXPECT_EQ(platform::screen().surface.pixels, before);
}

struct RopCase {
    int rop2;
    std::uint32_t expected; // pen 0x00FF00 over destination 0x0000FF
    const char* name;
};

class Rop2 : public ScreenTest, public ::testing::WithParamInterface<RopCase> {};

TEST_P(Rop2, CombinesPenAndDestination) {
    RECT r{0, 0, 20, 20};
    FillRect(dc, &r, CreateSolidBrush(RGB(0, 0, 255)));
    SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(0, 255, 0)));
    SetROP2(dc, GetParam().rop2);
    MoveTo(dc, 0, 5);
    LineTo(dc, 10, 5);
    EXPECT_EQ(px(3, 5), GetParam().expected);
}

// Pen and destination have no set bits in common, so both OR and XOR give 0x00FFFF and AND gives
// 0. R2_NOT ignores the pen and inverts 0x0000FF to 0xFFFF00; R2_NOTCOPYPEN ignores the
// destination and inverts 0x00FF00 to 0xFF00FF.
INSTANTIATE_TEST_SUITE_P(Modes, Rop2,
                         ::testing::Values(RopCase{R2_COPYPEN, 0x00FF00, "R2_COPYPEN"},
                                           RopCase{R2_XORPEN, 0x00FFFF, "R2_XORPEN"},
                                           RopCase{R2_NOT, 0xFFFF00, "R2_NOT"},
                                           RopCase{R2_BLACK, 0, "R2_BLACK"},
                                           RopCase{R2_WHITE, 0xFFFFFF, "R2_WHITE"},
                                           RopCase{R2_NOP, 0x0000FF, "R2_NOP"},
                                           RopCase{R2_MERGEPEN, 0x00FFFF, "R2_MERGEPEN"},
                                           RopCase{R2_MASKPEN, 0, "R2_MASKPEN"},
                                           RopCase{R2_NOTCOPYPEN, 0xFF00FF, "R2_NOTCOPYPEN"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Shapes, WidePenAndDottedPen) {
    SelectObject(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    MoveTo(dc, 10, 10);
    LineTo(dc, 30, 10);
    // A pen 3 pixels wide is centred on the line, so a line at y = 10 also darkens rows 9 and 11.
    EXPECT_EQ(px(20, 9), BLACK);
    EXPECT_EQ(px(20, 11), BLACK);
    EXPECT_EQ(px(20, 13), WHITE);

    SelectObject(dc, CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    // In opaque mode the gaps between dots are painted in the background colour; transparent mode
    // leaves the screen showing there.
    SetBkMode(dc, TRANSPARENT);
    MoveTo(dc, 10, 50);
    LineTo(dc, 60, 50);
    int dark = 0;
    for (int x = 10; x < 60; ++x)
        dark += px(x, 50) == BLACK;
    // The limits are loose on purpose of the pattern: of 50 pixels, more than 10 and fewer than 40
    // must be dark, which proves gaps without fixing the dot length.
    EXPECT_GT(dark, 10);
    EXPECT_LT(dark, 40);
}

TEST_F(Shapes, EllipseStaysInsideItsBox) {
    SelectObject(dc, CreateSolidBrush(RGB(255, 0, 0)));
    ASSERT_TRUE(Ellipse(dc, 20, 20, 60, 50));
    RECT ink = inkBox();
    EXPECT_EQ(ink.left, 20);
    EXPECT_EQ(ink.top, 20);
    EXPECT_EQ(ink.right, 60);
    EXPECT_EQ(ink.bottom, 50);
    // (40, 35) is the middle of the box, and at that height the outline reaches the left edge at x
    // = 20.
    EXPECT_EQ(px(40, 35), 0xFF0000u);
    EXPECT_EQ(px(20, 20), WHITE) << "corner outside the ellipse";
    EXPECT_EQ(px(20, 35), BLACK) << "outline at the left middle";
}

TEST_F(Shapes, PolygonFillsAndOutlines) {
    POINT tri[3] = {{10, 10}, {50, 10}, {10, 50}};
    SelectObject(dc, CreateSolidBrush(RGB(0, 128, 0)));
    ASSERT_TRUE(Polygon(dc, tri, 3));
    // Polygon closes the figure itself, so the side from (10, 50) back to (10, 10) passes through
    // (10, 30). The slanted side runs where x + y = 60, which puts (15, 15) inside and (45, 45)
    // outside.
    EXPECT_EQ(px(15, 15), 0x008000u);
    EXPECT_EQ(px(45, 45), WHITE);
    EXPECT_EQ(px(10, 30), BLACK);
    POINT line[3] = {{100, 10}, {120, 10}, {120, 30}};
    // Polyline neither closes nor fills, and like LineTo it leaves its last point white.
    ASSERT_TRUE(Polyline(dc, line, 3));
    EXPECT_EQ(px(110, 10), BLACK);
    EXPECT_EQ(px(120, 20), BLACK);
    EXPECT_EQ(px(120, 30), WHITE);
}

TEST_F(Shapes, SetPixelAndGetPixel) {
    EXPECT_EQ(SetPixel(dc, 3, 4, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 3, 4), RGB(10, 20, 30));
    EXPECT_EQ(px(3, 4), 0x0A141Eu);
    // Columns run from 0 to W - 1, so W is the first one outside. CLR_INVALID has its top byte
    // set, so it cannot be mistaken for an RGB() colour.
    EXPECT_EQ(GetPixel(dc, W, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(GetNearestColor(dc, RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST_F(Shapes, DisplayDCOriginAndClip) {
    // Origin and region are given in screen coordinates, drawing in the DC's own. The fill of
    // 0..100 would reach screen columns 50 to 149, and the clip cuts it to 50..70 by 40..60.
    HDC child = platform::createDisplayDC(POINT{50, 40}, platform::Region{RECT{50, 40, 70, 60}});
    RECT r{0, 0, 100, 100};
    FillRect(child, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT ink = inkBox();
    EXPECT_EQ(ink.left, 50);
    EXPECT_EQ(ink.top, 40);
    EXPECT_EQ(ink.right, 70);
    EXPECT_EQ(ink.bottom, 60);
    RECT box{};
    EXPECT_EQ(GetClipBox(child, &box), SIMPLEREGION);
    // The clip box is told in the DC's coordinates: screen columns 50..70 less the origin 50 give
    // 0..20.
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 20);
    platform::setDisplayDCClip(child, POINT{100, 100}, platform::Region{RECT{100, 100, 110, 110}});
    // With the new origin, (0, 0) is screen pixel (100, 100), which the first clip had kept white.
    EXPECT_EQ(GetPixel(child, 0, 0), RGB(255, 255, 255));
    EXPECT_TRUE(platform::isDisplayDC(child));
    platform::destroyDisplayDC(child);
    EXPECT_FALSE(platform::isDisplayDC(child));
}

TEST_F(Shapes, DrawingMarksTheTouchedAreaDirty) {
    RECT r{30, 20, 40, 25};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    auto dirty = platform::screen().takeDirty();
    ASSERT_FALSE(dirty.empty());
    // The dirty area may be somewhat larger than the 10 by 5 fill but must cover it; the width
    // limit of 12 fails a screen that simply reports itself dirty as a whole.
    RECT all = platform::regionBounds(dirty);
    EXPECT_LE(all.left, 30);
    EXPECT_LE(all.top, 20);
    EXPECT_GE(all.right, 40);
    EXPECT_GE(all.bottom, 25);
    EXPECT_LE(all.right - all.left, 12);
}

TEST_F(Shapes, ClipRectanglesAndSavedStates) {
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    IntersectClipRect(dc, 10, 10, 30, 30);
    ExcludeClipRect(dc, 15, 15, 20, 20);
    SelectObject(dc, GetStockObject(NULL_PEN));
    RECT r{0, 0, 100, 100};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The clip is now the square 10..30 with a hole at 15..20: (12, 12) is in it, (17, 17) falls
    // in the hole and (35, 35) lies beyond.
    EXPECT_EQ(px(12, 12), BLACK);
    EXPECT_EQ(px(17, 17), WHITE);
    EXPECT_EQ(px(35, 35), WHITE);
    // -1 means the latest saved state. It brings back the clip and the pen together, so the hole
    // can be painted again and NULL_PEN, selected after the save, is gone.
    ASSERT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(px(17, 17), 0x808080u);
    EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing left to restore";

    HRGN rgn = CreateRectRgn(0, 0, 5, 5);
    SelectClipRgn(dc, rgn);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(px(4, 4), BLACK);
    EXPECT_EQ(px(5, 5), 0x808080u);
    // A null region takes the clip away altogether; an empty region would instead block all
    // drawing.
    SelectClipRgn(dc, nullptr);
}

TEST_F(Shapes, ViewportOriginMovesLogicalZero) {
    // The previous origin is returned packed like a position, so 0 stands for (0, 0).
    EXPECT_EQ(SetViewportOrg(dc, 10, 20), 0u);
    SetPixel(dc, 0, 0, RGB(0, 0, 0));
    EXPECT_EQ(px(10, 20), BLACK);
    POINT old{};
    SetViewportOrgEx(dc, 0, 0, &old);
    EXPECT_EQ(old.x, 10);
}

TEST_F(Shapes, DeviceCapsOfTheVirtualScreen) {
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), W);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), H);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    // GDI reports -1 colours for a device with more than 8 bits per pixel.
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT);
}

} // namespace

namespace {

TEST_F(Shapes, RegionsCombine) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn needs an existing region to write to and replaces what it holds, so an empty one
    // will do and can be used again.
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
    GetRgnBox(d, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
    GetRgnBox(d, &box);
    EXPECT_EQ(box.right, 15);
    EXPECT_TRUE(PtInRegion(d, 12, 12));
    // (12, 2) is inside the bounding box 0..15 of the union but in neither square, so a test by
    // box alone would fail here.
    EXPECT_FALSE(PtInRegion(d, 12, 2));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(d, 7, 7));
    EXPECT_TRUE(PtInRegion(d, 2, 2));
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    // OffsetRgn changes the region itself, so from here on a covers 100..110 by 0..10.
    EXPECT_EQ(OffsetRgn(a, 100, 0), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(a, 105, 5));
    // Only RGN_COPY works from a single source; the other modes need both.
    EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_AND), ERROR);
    EXPECT_TRUE(FillRgn(dc, b, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(px(14, 14), 0u);
}

TEST_F(Shapes, HatchedBrushDrawsLinesOverTheBackground) {
    SetBkColor(dc, RGB(255, 255, 0));
    RECT r{0, 0, 16, 16};
    FillRect(dc, &r, CreateHatchBrush(HS_CROSS, RGB(0, 0, 0)));
    int dark = 0, yellow = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            dark += px(x, y) == 0;
            yellow += px(x, y) == 0xFFFF00;
        }
    // More than 16 dark pixels is more than one line across the square, and a sum of 16 x 16 = 256
    // shows the background colour filling all the rest.
    EXPECT_GT(dark, 16);
    EXPECT_EQ(dark + yellow, 256);
}

TEST_F(Shapes, MonochromeBitmapsHoldOnlyBlackAndWhite) {
    HDC mem = CreateCompatibleDC(dc);
    // A new memory DC starts with a bitmap of one pixel, so a real one must be selected before
    // drawing. One plane with one bit per pixel makes it monochrome.
    SelectObject(mem, CreateBitmap(40, 20, 1, 1, nullptr));
    RECT r{0, 0, 40, 20};
    FillRect(mem, &r, CreateSolidBrush(RGB(200, 200, 200)));
    SetBkMode(mem, TRANSPARENT);
    TextOut(mem, 0, 0, "MM", 2);
    // The light grey of the fill cannot be stored in one bit and ends up white.
    EXPECT_EQ(GetPixel(mem, 39, 19), RGB(255, 255, 255));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            COLORREF c = GetPixel(mem, x, y);
            EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255));
        }
    DeleteDC(mem);
}

} // namespace
