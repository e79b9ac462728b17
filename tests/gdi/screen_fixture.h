// A small virtual screen with one display DC over all of it, white, for drawing tests.
#pragma once

#include "platform/dc.h"
#include "platform/lifecycle.h"
#include "platform/screen.h"
#include "win/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

class ScreenTest : public ::testing::Test {
  protected:
    static constexpr int W = 240;
    static constexpr int H = 160;

    void SetUp() override {
        platform::screen().create(W, H);
        platform::gdiStartup();
        // Origin 0, 0 and a region over the whole screen make DC coordinates equal surface
        // coordinates, so px(x, y) reads what was drawn at x, y.
        dc = platform::createDisplayDC(POINT{0, 0}, platform::Region{RECT{0, 0, W, H}});
        RECT all{0, 0, W, H};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        platform::screen().takeDirty();
    }
    void TearDown() override { platform::destroyDisplayDC(dc); }

    // Reads the surface directly as 0xRRGGBB, without going through the DC.
    static std::uint32_t px(int x, int y) { return platform::screen().surface.at(x, y); }

    // The box of pixels that are not white, within `area`; empty when there are none.
    static RECT inkBox(const RECT& area = RECT{0, 0, W, H}) {
        // Starts inside out so that the first inked pixel sets all four sides. One pixel at (5, 7)
        // gives 5, 7, 6, 8, with right and bottom exclusive.
        RECT box{W, H, 0, 0};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (px(x, y) != 0xFFFFFF) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        // Without ink, left is still 240 and right still 0.
        return box.left >= box.right ? RECT{0, 0, 0, 0} : box;
    }

    // The caller owns the returned font. Width 0 leaves the character width to the font mapper.
    static HFONT font(const char* face, int height, int width = 0, int weight = FW_NORMAL,
                      BYTE charSet = ANSI_CHARSET, BYTE pitch = DEFAULT_PITCH | FF_DONTCARE) {
        return CreateFont(height, width, 0, 0, weight, 0, 0, 0, charSet, 0, 0, 0, pitch, face);
    }

    HDC dc = nullptr;
};
