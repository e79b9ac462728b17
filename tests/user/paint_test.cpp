// Invalid areas and WM_PAINT: only invalid windows paint, BeginPaint validates, and what a
// window uncovers is repainted by the windows below it (there is no backing store).
#include "user_fixture.h"

#include "platform/screen.h"
#include "win/gdi.h"

using namespace usertest;

namespace {

// Tests that call recordPaints swallow WM_PAINT and examine the update rectangles. The others
// leave painting to DefWindowProc and check the pixels or the update state instead.
class PaintTest : public UserTest {
  protected:
    // Reads the screen surface in screen coordinates, so a test sees what really reached the
    // screen, whichever window drew it.
    std::uint32_t pixel(int x, int y) { return platform::screen().surface.at(x, y); }
    std::vector<RECT> painted; // rcPaint of every WM_PAINT, in order
    std::vector<HWND> paintedBy;

    // Installs a hook that answers WM_PAINT in place of DefWindowProc. The hook has to call
    // BeginPaint itself: that validates the window, and without it the same WM_PAINT would come
    // back on each turn of pump.
    void recordPaints() {
        messageHook() = [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
            if (msg != WM_PAINT)
                return false;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            // One entry goes into each vector per WM_PAINT, so an index found in paintedBy also
            // picks the matching rcPaint, provided both vectors are cleared together.
            painted.push_back(ps.rcPaint);
            paintedBy.push_back(h);
            EndPaint(h, &ps);
            r = 0;
            return true;
        };
    }
    int paintsOf(HWND h) {
        return static_cast<int>(std::count(paintedBy.begin(), paintedBy.end(), h));
    }
};

TEST_F(PaintTest, OnlyInvalidWindowsGetPaint) {
    recordPaints();
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = make(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    pump();
    EXPECT_EQ(paintsOf(a), 1);
    EXPECT_EQ(paintsOf(b), 1);
    // The first pump delivered the paints that come with showing the windows. Forgetting them here
    // makes the size check below count just the paint caused by InvalidateRect.
    painted.clear();
    paintedBy.clear();
    RECT part{10, 20, 30, 40};
    InvalidateRect(a, &part, TRUE);
    pump();
    ASSERT_EQ(paintedBy.size(), 1u);
    EXPECT_EQ(paintedBy[0], a);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].top, 20);
    EXPECT_EQ(painted[0].right, 30);
    EXPECT_EQ(painted[0].bottom, 40);
}

TEST_F(PaintTest, BeginPaintValidates) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    InvalidateRect(a, nullptr, TRUE);
    RECT u;
    // The window was valid after pump, so this update region comes from InvalidateRect alone.
    // Passing FALSE asks for the rectangle without erasing the background.
    EXPECT_TRUE(GetUpdateRect(a, &u, FALSE));
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(a, &ps), nullptr);
    EndPaint(a, &ps);
    EXPECT_FALSE(GetUpdateRect(a, &u, FALSE));
    MSG m;
    // The filter lets nothing but a WM_PAINT for this window through, so a false result means that
    // no paint is pending.
    EXPECT_FALSE(PeekMessage(&m, a, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(PaintTest, ValidateRectRemovesThePaint) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    InvalidateRect(a, nullptr, FALSE);
    ValidateRect(a, nullptr);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, a, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(PaintTest, MovingAWindowAwayRepaintsWhatItUncovered) {
    recordPaints();
    HWND below = make(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
    HWND above = make(WS_POPUP | WS_VISIBLE, {50, 60, 150, 160});
    pump();
    painted.clear();
    paintedBy.clear();
    // The new place, (400, 300) to (500, 400), lies on the 640 x 480 screen and clear of the lower
    // window. The size stays 100 x 100, so the uncovered area is exactly the old rectangle.
    MoveWindow(above, 400, 300, 100, 100, TRUE);
    pump();
    ASSERT_EQ(paintsOf(below), 1);
    // The moved window may paint before or after the one below, so the entry is looked up by
    // handle. The lower window starts at the screen origin, which makes its client rectangle equal
    // to the screen rectangle (50, 60, 150, 160).
    auto at = std::find(paintedBy.begin(), paintedBy.end(), below) - paintedBy.begin();
    RECT r = painted[static_cast<std::size_t>(at)];
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right, 150);
    EXPECT_EQ(r.bottom, 160);
    EXPECT_EQ(paintsOf(above), 1);
}

TEST_F(PaintTest, DesktopShowsTealWhereAWindowWas) {
    HWND w = make(WS_POPUP | WS_VISIBLE, {100, 100, 200, 200});
    pump();
    EXPECT_EQ(pixel(150, 150), 0xFFFFFFu); // COLOR_WINDOW background
    DestroyWindow(w);
    pump();
    EXPECT_EQ(pixel(150, 150), platform::DESKTOP_PIXEL);
    // Created without WS_VISIBLE, the window first appears through ShowWindow, which must lead to
    // an erase just as creating it visible did.
    ShowWindow(make(WS_POPUP, {100, 100, 200, 200}), SW_SHOW);
    pump();
    EXPECT_EQ(pixel(150, 150), 0xFFFFFFu);
}

TEST_F(PaintTest, HidingRepaintsTheWindowBelow) {
    recordPaints();
    HWND below = make(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
    HWND above = make(WS_POPUP | WS_VISIBLE, {10, 10, 60, 60});
    pump();
    // Clearing paintedBy is enough here because the test counts paints and does not read the
    // rectangles.
    paintedBy.clear();
    ShowWindow(above, SW_HIDE);
    pump();
    EXPECT_EQ(paintsOf(below), 1);
    EXPECT_EQ(paintsOf(above), 0);
}

TEST_F(PaintTest, WindowDCDoesNotDrawOverWindowsAbove) {
    HWND below = make(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
    // Created later, so it lies above the first window and hides (100, 100) to (200, 200) of it.
    make(WS_POPUP | WS_VISIBLE, {100, 100, 200, 200});
    pump();
    HDC dc = GetDC(below);
    ASSERT_NE(dc, nullptr);
    RECT all{0, 0, 300, 300};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(below, dc);
    // RGB(255, 0, 0) is the COLORREF 0x0000FF, while the surface keeps red in the high byte, hence
    // 0xFF0000. The point (150, 150) belongs to the upper window and must keep its white
    // background.
    EXPECT_EQ(pixel(50, 50), 0xFF0000u);
    EXPECT_EQ(pixel(150, 150), 0xFFFFFFu);
}

TEST_F(PaintTest, ClipChildrenKeepsTheParentOffItsChildren) {
    // WS_CLIPCHILDREN cuts the child's rectangle out of the parent's DC. Without that style the
    // fill would run over the child at (150, 150).
    HWND parent = make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 300, 300});
    make(WS_CHILD | WS_VISIBLE, {100, 100, 200, 200}, parent, 5);
    pump();
    HDC dc = GetDC(parent);
    RECT all{0, 0, 300, 300};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(parent, dc);
    EXPECT_EQ(pixel(50, 50), 0xFF0000u);
    EXPECT_EQ(pixel(150, 150), 0xFFFFFFu);
}

TEST_F(PaintTest, EraseUsesTheSystemColourBrush) {
    int idx = COLOR_WINDOW;
    COLORREF green = RGB(0, 255, 0);
    HWND w = make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    pump();
    // The recording class names its background as COLOR_WINDOW + 1, an index and not a brush
    // object, so the erase that follows has to look up the new colour.
    SetSysColors(1, &idx, &green);
    pump();
    EXPECT_EQ(pixel(25, 25), 0x00FF00u);
    EXPECT_EQ(messagesOf(w, WM_SYSCOLORCHANGE).size(), 1u);
}

} // namespace

namespace {

TEST_F(PaintTest, RedrawWindowWithARegionInvalidatesItsRectangles) {
    recordPaints();
    HWND w = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    painted.clear();
    HRGN rgn = CreateRectRgn(10, 10, 20, 30);
    // RDW_UPDATENOW sends the WM_PAINT before RedrawWindow returns, which is why the result is
    // checked without another pump.
    RedrawWindow(w, nullptr, rgn, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    DeleteObject(rgn);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].bottom, 30);
}

} // namespace

namespace {

TEST_F(PaintTest, SystemColourBrushValuesFollowSetSysColors) {
    int idx = COLOR_GRAYTEXT;
    COLORREF blue = RGB(0, 0, 255);
    SetSysColors(1, &idx, &blue);
    HDC dc = GetDC(nullptr);
    RECT r{0, 0, 10, 10};
    // A system colour may stand in for a brush handle as its index plus one, so that index 0 is
    // not taken for a null brush. FillRect must resolve it to the colour just set.
    FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_GRAYTEXT + 1)));
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(pixel(5, 5), 0x0000FFu);
}

} // namespace
