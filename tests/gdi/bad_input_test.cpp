#include "screen_fixture.h"

#include <climits>
#include <cstring>

namespace {

using BadInput = ScreenTest;

TEST_F(BadInput, NullDCIsRefusedEverywhere) {
    RECT r{0, 0, 10, 10};
    SIZE s{};
    TEXTMETRIC tm{};
    POINT pts[2] = {{0, 0}, {5, 5}};
    EXPECT_FALSE(TextOut(nullptr, 0, 0, "x", 1));
    EXPECT_FALSE(ExtTextOut(nullptr, 0, 0, 0, nullptr, "x", 1, nullptr));
    EXPECT_EQ(DrawText(nullptr, "x", 1, &r, 0), 0);
    EXPECT_FALSE(LineTo(nullptr, 5, 5));
    EXPECT_FALSE(MoveToEx(nullptr, 5, 5, nullptr));
    EXPECT_FALSE(Rectangle(nullptr, 0, 0, 5, 5));
    EXPECT_FALSE(Ellipse(nullptr, 0, 0, 5, 5));
    EXPECT_FALSE(Polygon(nullptr, pts, 2));
    EXPECT_FALSE(FillRect(nullptr, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 5, 5, dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(GetTextMetrics(nullptr, &tm));
    EXPECT_FALSE(GetTextExtentPoint(nullptr, "x", 1, &s));
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(nullptr, 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(SaveDC(nullptr), 0);
    EXPECT_FALSE(DeleteDC(nullptr));
    EXPECT_FALSE(DrawIcon(nullptr, 0, 0, nullptr));
    InvertRect(nullptr, &r);
    DrawFocusRect(nullptr, &r);
    EXPECT_EQ(inkBox().right, 0);
}

TEST_F(BadInput, DestroyedDCsAndObjectsAreRefused) {
    HDC mem = CreateCompatibleDC(dc);
    ASSERT_TRUE(DeleteDC(mem));
    EXPECT_FALSE(DeleteDC(mem));
    EXPECT_FALSE(LineTo(mem, 3, 3));
    EXPECT_EQ(SelectObject(mem, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(DeleteDC(dc)) << "display DCs belong to the window manager";

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
    EXPECT_EQ(GetObjectType(pen), 0u);

    // An object deleted while selected keeps drawing until it is replaced.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    DeleteObject(red);
    Rectangle(dc, 0, 0, 10, 10);
    EXPECT_EQ(px(5, 5), 0xFF0000u);

    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects ignore deletion";
    EXPECT_NE(GetObjectType(GetStockObject(WHITE_BRUSH)), 0u);
    EXPECT_EQ(GetStockObject(99), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
    EXPECT_EQ(SelectObject(dc, dc), nullptr);
}

TEST_F(BadInput, NullTextPointers) {
    RECT r{0, 0, 50, 50};
    SIZE s{};
    EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 5));
    EXPECT_TRUE(TextOut(dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(TextOut(dc, 0, 0, "abc", -2));
    EXPECT_FALSE(ExtTextOut(dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));
    EXPECT_EQ(DrawText(dc, nullptr, -1, &r, 0), 0);
    EXPECT_EQ(DrawText(dc, "abc", -1, nullptr, 0), 0);
    EXPECT_FALSE(GetTextExtentPoint(dc, nullptr, 3, &s));
    EXPECT_FALSE(GetTextExtentPoint(dc, "abc", 3, nullptr));
    EXPECT_EQ(GetTextExtent(dc, nullptr, 3), 0u);
    EXPECT_EQ(TabbedTextOut(dc, 0, 0, nullptr, 3, 0, nullptr, 0), 0);
    EXPECT_FALSE(GetTextMetrics(dc, nullptr));
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
    EXPECT_NE(CreateFont(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(inkBox().right, 0);
}

TEST_F(BadInput, HugeCoordinatesDrawWhatIsVisibleAndReturn) {
    RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_TRUE(FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH))));
    EXPECT_EQ(px(0, 0), 0xC0C0C0u);
    EXPECT_EQ(px(W - 1, H - 1), 0xC0C0C0u);
    MoveTo(dc, INT_MIN, INT_MIN);
    EXPECT_TRUE(LineTo(dc, INT_MAX, INT_MAX));
    EXPECT_TRUE(Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_TRUE(Ellipse(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_TRUE(Ellipse(dc, -1000000000, 10, 1000000000, 50));
    POINT pts[3] = {{INT_MIN, 0}, {INT_MAX, 5}, {0, INT_MAX}};
    EXPECT_TRUE(Polygon(dc, pts, 3));
    EXPECT_TRUE(Polyline(dc, pts, 3));
    EXPECT_TRUE(TextOut(dc, INT_MAX, INT_MAX, "far away", 8));
    EXPECT_TRUE(TextOut(dc, INT_MIN, 0, "far away", 8));
    EXPECT_GT(DrawText(dc, "wide", -1, &huge, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    RECT calc = huge;
    DrawText(dc, "wide", -1, &calc, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_TRUE(BitBlt(dc, INT_MAX - 5, 0, INT_MAX, 10, dc, INT_MIN, 0, SRCCOPY));
    EXPECT_TRUE(PatBlt(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, PATCOPY));
    EXPECT_TRUE(StretchBlt(dc, 0, 0, W, H, dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX, SRCCOPY));
    SetViewportOrg(dc, INT_MAX, INT_MIN);
    EXPECT_TRUE(LineTo(dc, 0, 0));
    EXPECT_EQ(SetPixel(dc, INT_MAX, INT_MAX, 0), CLR_INVALID);
    EXPECT_EQ(IntersectClipRect(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX), SIMPLEREGION);
}

TEST_F(BadInput, AbsurdFontAndBitmapSizes) {
    HFONT big = CreateFont(-1000000, 1000000, 0, 0, 5000, 1, 1, 1, 77, 0, 0, 0, 0xFF, "??");
    SelectObject(dc, big);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GT(tm.tmHeight, 0);
    EXPECT_LE(tm.tmHeight, 4096);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-5, 5, 1, 1, nullptr), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 1 << 20, 1 << 20), nullptr);
    EXPECT_NE(CreateCompatibleBitmap(dc, 0, 0), nullptr) << "an empty request gives 1 x 1";
}

TEST_F(BadInput, BuffersAreNeverWrittenPastTheirSize) {
    HFONT f = font("courier new", -13);
    SelectObject(dc, f);
    char face[4];
    std::memset(face, 'X', sizeof face);
    EXPECT_EQ(GetTextFace(dc, 3, face), 2);
    EXPECT_STREQ(face, "co");
    EXPECT_EQ(face[3], 'X');
    unsigned char lf[10];
    std::memset(lf, 0xEE, sizeof lf);
    EXPECT_EQ(GetObject(f, 8, lf), 8);
    EXPECT_EQ(lf[8], 0xEE);
    EXPECT_EQ(GetObject(f, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));
    int widths[2] = {0, 12345};
    EXPECT_TRUE(GetCharWidth(dc, 'a', 'a', widths));
    EXPECT_EQ(widths[1], 12345);
    EXPECT_FALSE(GetCharWidth(dc, 'b', 'a', widths));
}

} // namespace
