// The toolbar strip and the item viewer's buttons: their sizes, colours and pressed looks.
#include "platform/lifecycle.h"
#include "platform/screen.h"
#include "win/gdi.h"
#include "win/resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

namespace {

// Loads the program's bitmaps by name and checks their sizes and pixels. The Art fixture sets up a
// small screen, GDI and a memory DC. select() puts a bitmap into that DC, and at() reads whichever
// bitmap was selected last, so a test selects before it reads and copies the pixels when it needs
// two bitmaps at once. The parameterized suites take their bitmap names from the tables given to
// INSTANTIATE_TEST_SUITE_P.
constexpr COLORREF FACE = RGB(192, 192, 192);

// The program's instance: any handle not bound elsewhere finds the program's table.
HINSTANCE program() {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x5000));
}

class Art : public testing::Test {
  protected:
    void SetUp() override {
        // The screen and GDI come up first because CreateCompatibleDC(nullptr) makes a DC that
        // matches the screen.
        platform::screen().create(64, 64);
        platform::gdiStartup();
        mem = CreateCompatibleDC(nullptr);
    }
    void TearDown() override {
        // Still null if no bitmap was ever selected. Otherwise the DC gets its first object back,
        // so it is not deleted with a loaded bitmap inside.
        if (old)
            SelectObject(mem, old);
        DeleteDC(mem);
    }

    // Loads the bitmap and selects it into the memory DC for GetPixel.
    SIZE select(const char* name) {
        HBITMAP b = LoadBitmap(program(), name);
        EXPECT_NE(b, nullptr) << name;
        // EXPECT_NE does not end the function, so a failed load leaves here with 0 by 0, which
        // then fails the caller's own size check too.
        if (!b)
            return SIZE{0, 0};
        BITMAP info{};
        EXPECT_EQ(GetObject(b, sizeof info, &info), static_cast<int>(sizeof info));
        HGDIOBJ previous = SelectObject(mem, b);
        // Only the first call sees the DC's original object. On a second call, as in Pressed,
        // previous is the bitmap loaded before, and keeping that would lose the original.
        if (!old)
            old = previous;
        return SIZE{info.bmWidth, info.bmHeight};
    }
    COLORREF at(int x, int y) const { return GetPixel(mem, x, y); }

    HDC mem = nullptr;
    HGDIOBJ old = nullptr;
};

struct Size {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this overload by argument type and prints the bitmap's name in place of the raw
// bytes of the struct.
void PrintTo(const Size& s, std::ostream* out) {
    *out << s.name;
}

class ArtSize : public Art, public testing::WithParamInterface<Size> {};

TEST_P(ArtSize, LoadsAtItsSize) {
    SIZE s = select(GetParam().name);
    EXPECT_EQ(s.cx, GetParam().width);
    EXPECT_EQ(s.cy, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Program, ArtSize,
                         testing::Values(Size{"BITMAP_1", 480, 24}, Size{"BITMAP_3", 64, 40},
                                         Size{"BITMAP_4", 64, 40}, Size{"BITMAP_5", 64, 40},
                                         Size{"BITMAP_6", 64, 40}, Size{"BITMAP_7", 64, 40},
                                         Size{"BITMAP_8", 64, 40}, Size{"BITMAP_9", 64, 40},
                                         Size{"BITMAP_10", 64, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Art, StripHoldsTheSixteenColoursOnly) {
    // The test fails on a colour outside this set. It does not ask that all sixteen occur.
    const std::set<COLORREF> palette{
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128),
        RGB(192, 192, 192), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    ASSERT_EQ(select("BITMAP_1").cx, 480);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 480; ++x)
            ASSERT_TRUE(palette.count(at(x, y))) << "pixel " << x << "," << y;
}

// Every image stands on the button face, and each of the nineteen in use shows a picture.
TEST_F(Art, StripImagesArePicturesOnTheButtonFace) {
    ASSERT_EQ(select("BITMAP_1").cx, 480);
    for (int i = 0; i < 20; ++i) {
        // The strip is 20 images of 24 pixels: image 0 covers x 0 to 23, image 19 covers 456 to
        // 479.
        int left = i * 24;
        EXPECT_EQ(at(left, 0), FACE) << "image " << i;
        EXPECT_EQ(at(left + 23, 0), FACE) << "image " << i;
        int ink = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = left; x < left + 24; ++x)
                ink += at(x, y) != FACE ? 1 : 0;
        // Image 19 has only its two top corners checked. The others need more than 60 of their 576
        // pixels to differ from the face.
        if (i < 19) {
            EXPECT_GT(ink, 60) << "image " << i;
        }
    }
}

struct Pair {
    const char* word;
    const char* normal;
    const char* pressed;
};

void PrintTo(const Pair& p, std::ostream* out) {
    *out << p.word;
}

class Pressed : public Art, public testing::WithParamInterface<Pair> {};

// Pressed, a button is sunken (dark above and left, light below and right) and its picture
// sits one pixel right and down.
TEST_P(Pressed, IsSunkenWithThePictureMovedRightAndDown) {
    constexpr int W = 64;
    constexpr int H = 40;
    ASSERT_EQ(select(GetParam().normal).cx, W);
    // Once the pressed bitmap is selected, at() can no longer reach the normal one, so its pixels
    // are copied first. The array is indexed row first, [y][x], while at() takes x first.
    std::array<std::array<COLORREF, W>, H> normal{};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            normal[y][x] = at(x, y);
    ASSERT_EQ(select(GetParam().pressed).cx, W);

    // The edges are sampled one pixel in from two opposite corners, (1, 1) and (62, 38), where the
    // two looks swap white and dark grey.
    EXPECT_EQ(normal[1][1], RGB(255, 255, 255));
    EXPECT_EQ(normal[H - 2][W - 2], RGB(128, 128, 128));
    EXPECT_EQ(at(1, 1), RGB(128, 128, 128));
    EXPECT_EQ(at(W - 2, H - 2), RGB(255, 255, 255));

    int picture = 0;
    // x runs from 3 to 60 and y from 3 to 36, so the shifted reads end at (61, 37), just short of
    // the edge sampled at (62, 38).
    for (int y = 3; y <= H - 4; ++y)
        for (int x = 3; x <= W - 4; ++x) {
            ASSERT_EQ(at(x + 1, y + 1), normal[y][x]) << "at " << x << "," << y;
            picture += normal[y][x] != FACE ? 1 : 0;
        }
    // Two blank faces would also match when shifted, so the area compared, 58 by 34 pixels, must
    // hold more than 100 that are not face.
    EXPECT_GT(picture, 100) << "the word and its symbol";
}

INSTANTIATE_TEST_SUITE_P(Viewer, Pressed,
                         testing::Values(Pair{"PREV", "BITMAP_10", "BITMAP_9"},
                                         Pair{"NEXT", "BITMAP_8", "BITMAP_7"},
                                         Pair{"GOTO", "BITMAP_6", "BITMAP_5"},
                                         Pair{"EXIT", "BITMAP_4", "BITMAP_3"}),
                         [](const auto& info) { return std::string(info.param.word); });

} // namespace
