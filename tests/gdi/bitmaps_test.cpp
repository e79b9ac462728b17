#include "screen_fixture.h"

#include "platform/png.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using Bitmaps = ScreenTest;

TEST_F(Bitmaps, SavingAndRestoringScreenPixelsGivesThemBackExactly) {
    HFONT f = font("arial", -13);
    SelectObject(dc, f);
    TextOut(dc, 10, 10, "Underneath the bubble", 21);
    MoveTo(dc, 0, 30);
    LineTo(dc, W, 12);
    std::vector<std::uint32_t> before = platform::screen().surface.pixels;

    HDC mem = CreateCompatibleDC(dc);
    HBITMAP save = CreateCompatibleBitmap(dc, 120, 20);
    HGDIOBJ old = SelectObject(mem, save);
    ASSERT_TRUE(BitBlt(mem, 0, 0, 120, 20, dc, 8, 8, SRCCOPY));
    RECT bubble{8, 8, 128, 28};
    FillRect(dc, &bubble, CreateSolidBrush(RGB(255, 255, 0)));
    FrameRect(dc, &bubble, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TextOut(dc, 8, 9, " Read Index File ", 17);
    EXPECT_NE(platform::screen().surface.pixels, before);
    ASSERT_TRUE(BitBlt(dc, 8, 8, 120, 20, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(platform::screen().surface.pixels, before);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(save);
}

TEST_F(Bitmaps, OverlappingBlitOnTheScreenMovesTheBlock) {
    for (int x = 0; x < 20; ++x)
        SetPixel(dc, x, 0, RGB(x, 0, 0));
    BitBlt(dc, 5, 0, 20, 1, dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(px(x + 5, 0), static_cast<std::uint32_t>(x) << 16);
}

struct RopCase {
    DWORD rop;
    std::uint32_t expected; // source 0x00FF00 (S), destination 0x0000FF (D), brush 0xFF0000 (P)
    const char* name;
};

class Rops : public ScreenTest, public ::testing::WithParamInterface<RopCase> {};

TEST_P(Rops, CombineSourceDestinationAndPattern) {
    HDC mem = CreateCompatibleDC(dc);
    SelectObject(mem, CreateCompatibleBitmap(dc, 4, 4));
    RECT r{0, 0, 4, 4};
    FillRect(mem, &r, CreateSolidBrush(RGB(0, 255, 0)));
    FillRect(dc, &r, CreateSolidBrush(RGB(0, 0, 255)));
    SelectObject(dc, CreateSolidBrush(RGB(255, 0, 0)));
    ASSERT_TRUE(BitBlt(dc, 0, 0, 4, 4, mem, 0, 0, GetParam().rop));
    EXPECT_EQ(px(1, 1), GetParam().expected);
    EXPECT_EQ(px(4, 4), 0xFFFFFFu);
    DeleteDC(mem);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Rops,
    ::testing::Values(
        RopCase{SRCCOPY, 0x00FF00, "SRCCOPY"}, RopCase{SRCPAINT, 0x00FFFF, "SRCPAINT"},
        RopCase{SRCAND, 0x000000, "SRCAND"}, RopCase{SRCINVERT, 0x00FFFF, "SRCINVERT"},
        RopCase{SRCERASE, 0x00FF00, "SRCERASE"}, RopCase{NOTSRCCOPY, 0xFF00FF, "NOTSRCCOPY"},
        RopCase{DSTINVERT, 0xFFFF00, "DSTINVERT"}, RopCase{BLACKNESS, 0x000000, "BLACKNESS"},
        RopCase{WHITENESS, 0xFFFFFF, "WHITENESS"}, RopCase{PATCOPY, 0xFF0000, "PATCOPY"},
        RopCase{PATINVERT, 0xFF00FF, "PATINVERT"}, RopCase{MERGECOPY, 0x000000, "MERGECOPY"},
        RopCase{NOTSRCERASE, 0xFF0000, "NOTSRCERASE"}, RopCase{MERGEPAINT, 0xFF00FF, "MERGEPAINT"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Bitmaps, MonochromeBitmapsTakeTheTextAndBackgroundColours) {
    const BYTE bits[2] = {0xF0, 0x00}; // one row of 8 pixels, rows are word aligned
    HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
    HDC mem = CreateCompatibleDC(dc);
    SelectObject(mem, mono);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    BitBlt(dc, 0, 0, 8, 1, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(px(0, 0), 0x0000FFu) << "set bits take the background colour";
    EXPECT_EQ(px(7, 0), 0xFF0000u) << "clear bits take the text colour";

    // Colour to monochrome: the source's background colour becomes white, all else black.
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, nullptr);
    SelectObject(mem, mask);
    SetPixel(dc, 20, 0, RGB(1, 1, 1));
    SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(mem, 0, 0, 4, 1, dc, 19, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 0, 0));
    DeleteDC(mem);
}

TEST_F(Bitmaps, CompatibleBitmapOfAFreshMemoryDCIsMonochrome) {
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(mem, 5, 5);
    BITMAP info{};
    ASSERT_EQ(GetObject(b, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmBitsPixel, 1);
    HBITMAP c = CreateCompatibleBitmap(dc, 30, 20);
    GetObject(c, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 30);
    EXPECT_EQ(info.bmHeight, 20);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmWidthBytes, 120);
    DeleteDC(mem);
}

TEST_F(Bitmaps, BitsRoundTrip) {
    std::uint32_t in[4] = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    HBITMAP b = CreateBitmap(2, 2, 1, 32, in);
    std::uint32_t out[4] = {};
    EXPECT_EQ(GetBitmapBits(b, sizeof out, out), 16);
    EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);
    // A short buffer is filled only as far as it goes.
    unsigned char small[6];
    std::memset(small, 0xEE, sizeof small);
    EXPECT_EQ(GetBitmapBits(b, 5, small), 5);
    EXPECT_EQ(small[5], 0xEE);
}

TEST_F(Bitmaps, StretchBltScalesAndMirrors) {
    HDC mem = CreateCompatibleDC(dc);
    SelectObject(mem, CreateCompatibleBitmap(dc, 2, 1));
    SetPixel(mem, 0, 0, RGB(255, 0, 0));
    SetPixel(mem, 1, 0, RGB(0, 0, 255));
    ASSERT_TRUE(StretchBlt(dc, 0, 0, 8, 2, mem, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(px(0, 0), 0xFF0000u);
    EXPECT_EQ(px(3, 1), 0xFF0000u);
    EXPECT_EQ(px(4, 0), 0x0000FFu);
    // A negative source width mirrors the source columns [0, 2) taken from the right.
    ASSERT_TRUE(StretchBlt(dc, 0, 10, 2, 1, mem, 2, 0, -2, 1, SRCCOPY));
    EXPECT_EQ(px(0, 10), 0x0000FFu);
    EXPECT_EQ(px(1, 10), 0xFF0000u);
    DeleteDC(mem);
}

TEST_F(Bitmaps, PatBltWithTheSelectedBrush) {
    SelectObject(dc, CreateSolidBrush(RGB(0, 0, 128)));
    ASSERT_TRUE(PatBlt(dc, 2, 2, 3, 3, PATCOPY));
    EXPECT_EQ(px(4, 4), 0x000080u);
    EXPECT_EQ(px(5, 5), 0xFFFFFFu);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 3, 3, SRCCOPY)) << "PatBlt takes no source";
}

TEST_F(Bitmaps, WritePngWritesAnRgbImage) {
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    std::string path = ::testing::TempDir() + "gdi_shot.png";
    ASSERT_TRUE(platform::writePng(platform::screen().surface, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], W);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], H);
    EXPECT_TRUE(platform::writePng(platform::screen().surface, RECT{5, 5, 50, 40}, path));
    EXPECT_FALSE(platform::writePng(platform::screen().surface, "/no/such/folder/x.png"));
    std::remove(path.c_str());
}

} // namespace
