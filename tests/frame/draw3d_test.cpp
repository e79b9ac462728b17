// The shared Windows 95 bevels, checked at chosen pixels on a screen DC.
#include "user_fixture.h"

#include "frame/draw3d.h"
#include "platform/screen.h"
#include "win/gdi.h"

using namespace usertest;

namespace {

class Draw3dTest : public UserTest {
  protected:
    std::uint32_t pixel(int x, int y) { return platform::screen().surface.at(x, y); }
};

struct EdgeCase {
    UINT edge;
    std::uint32_t outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
};

class EdgeColours : public Draw3dTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeColours, RingsHaveTheirColours) {
    HDC dc = GetDC(nullptr);
    RECT r{10, 10, 50, 40};
    ASSERT_TRUE(DrawEdge(dc, &r, GetParam().edge, BF_RECT | BF_ADJUST));
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(pixel(10, 20), GetParam().outerTopLeft);
    EXPECT_EQ(pixel(11, 20), GetParam().innerTopLeft);
    EXPECT_EQ(pixel(49, 20), GetParam().outerBottomRight);
    EXPECT_EQ(pixel(48, 20), GetParam().innerBottomRight);
    EXPECT_EQ(r.left, 12); // BF_ADJUST leaves the inside
    EXPECT_EQ(r.bottom, 38);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeColours,
    ::testing::Values(EdgeCase{EDGE_RAISED, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x808080},
                      EdgeCase{EDGE_SUNKEN, 0x808080, 0x000000, 0xFFFFFF, 0xC0C0C0},
                      EdgeCase{EDGE_ETCHED, 0x808080, 0xFFFFFF, 0xFFFFFF, 0x808080}),
    [](const ::testing::TestParamInfo<EdgeCase>& i) {
        return "Edge" + std::to_string(i.param.edge);
    });

TEST_F(Draw3dTest, CheckBoxFrameControl) {
    HDC dc = GetDC(nullptr);
    RECT r{100, 100, 113, 113};
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    RECT empty{120, 100, 133, 113};
    DrawFrameControl(dc, &empty, DFC_BUTTON, DFCS_BUTTONCHECK);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(pixel(100, 105), 0x808080u); // sunken
    EXPECT_EQ(pixel(126, 106), 0xFFFFFFu); // white inside
    int ink = 0;
    for (int y = 102; y < 111; ++y)
        for (int x = 102; x < 111; ++x)
            ink += pixel(x, y) == 0x000000u;
    EXPECT_GT(ink, 10); // the check mark
}

// A scroll bar's page area is a checkerboard fixed to the DC's coordinates: drawn straight on
// the screen it is the same as drawn into a bitmap and copied, at either parity of origin.
TEST_F(Draw3dTest, ScrollTrackIsTheSameOnTheScreenAsInABitmap) {
    for (int origin : {0, 1}) {
        for (bool pressed : {false, true}) {
            HDC screen = GetDC(nullptr);
            SetViewportOrg(screen, origin, 0);
            RECT r{33, 20, 50, 61};
            platform::drawScrollTrack(screen, r, pressed);
            HDC mem = CreateCompatibleDC(screen);
            HBITMAP bmp = CreateCompatibleBitmap(screen, 60, 70);
            HGDIOBJ old = SelectObject(mem, bmp);
            SetViewportOrg(mem, origin, 0);
            platform::drawScrollTrack(mem, r, pressed);
            int differing = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    differing += GetPixel(mem, x, y) != GetPixel(screen, x, y);
            EXPECT_EQ(differing, 0) << "origin " << origin << " pressed " << pressed;
            EXPECT_NE(GetPixel(screen, r.left, r.top), GetPixel(screen, r.left + 1, r.top));
            SelectObject(mem, old);
            DeleteObject(bmp);
            DeleteDC(mem);
            ReleaseDC(nullptr, screen);
        }
    }
}

} // namespace
