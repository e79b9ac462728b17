// The frame: hit testing, the caption boxes, moving by the caption, Alt+F4, the sizes of the
// Windows 95 frame.
#include "user_fixture.h"

#include "platform/screen.h"

using namespace usertest;

namespace {

class NonClientTest : public UserTest {
  protected:
    HWND overlapped(DWORD extra = 0) {
        HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE | extra, {100, 100, 400, 300});
        pump();
        return w;
    }
    int hit(HWND w, int x, int y) {
        return static_cast<int>(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)));
    }
};

struct HitCase {
    int x, y; // window coordinates of a 300 x 200 sizable window with both scroll bars
    int expected;
    const char* name;
};

class HitTest : public NonClientTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, PointGivesItsArea) {
    HWND w = overlapped(WS_VSCROLL | WS_HSCROLL);
    EXPECT_EQ(hit(w, 100 + GetParam().x, 100 + GetParam().y), GetParam().expected)
        << GetParam().x << "," << GetParam().y;
}

INSTANTIATE_TEST_SUITE_P(
    Areas, HitTest,
    ::testing::Values(
        HitCase{150, 12, HTCAPTION, "HTCAPTION"}, HitCase{286, 13, HTCLOSE, "HTCLOSE"},
        HitCase{268, 13, HTMAXBUTTON, "HTMAXBUTTON"}, HitCase{252, 13, HTMINBUTTON, "HTMINBUTTON"},
        HitCase{12, 12, HTSYSMENU, "HTSYSMENU"}, HitCase{1, 100, HTLEFT, "HTLEFT"},
        HitCase{298, 100, HTRIGHT, "HTRIGHT"}, HitCase{150, 1, HTTOP, "HTTOP"},
        HitCase{150, 198, HTBOTTOM, "HTBOTTOM"}, HitCase{1, 1, HTTOPLEFT, "HTTOPLEFT"},
        HitCase{298, 198, HTBOTTOMRIGHT, "HTBOTTOMRIGHT"},
        HitCase{1, 198, HTBOTTOMLEFT, "HTBOTTOMLEFT"}, HitCase{150, 100, HTCLIENT, "HTCLIENT"},
        HitCase{288, 100, HTVSCROLL, "HTVSCROLL"}, HitCase{150, 188, HTHSCROLL, "HTHSCROLL"},
        HitCase{288, 188, HTGROWBOX, "HTGROWBOX"}, HitCase{-5, 100, HTNOWHERE, "HTNOWHERE"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(NonClientTest, FixedFrameIsABorderNotASizer) {
    HWND w = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {0, 0, 200, 100});
    EXPECT_EQ(hit(w, 1, 50), HTBORDER);
    EXPECT_EQ(hit(w, 100, 10), HTCAPTION);
}

TEST_F(NonClientTest, Windows95FrameSizes) {
    // Sizing frame 4, caption 18 + 1, so the client starts 23 pixels down.
    HWND w = overlapped();
    RECT c;
    GetClientRect(w, &c);
    EXPECT_EQ(c.right, 300 - 8);
    EXPECT_EQ(c.bottom, 200 - 4 - 19 - 4);
    POINT o{0, 0};
    ClientToScreen(w, &o);
    EXPECT_EQ(o.x, 104);
    EXPECT_EQ(o.y, 123);
    // A caption window without a sizing border has the 3-pixel fixed frame.
    HWND fixed = make(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                      {0, 0, 640, 400});
    GetClientRect(fixed, &c);
    EXPECT_EQ(c.right, 640 - 6);
    EXPECT_EQ(c.bottom, 400 - 3 - 19 - 3);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
}

TEST_F(NonClientTest, AdjustWindowRectMatchesTheFrame) {
    RECT r{0, 0, 200, 100};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    HWND w = make(WS_OVERLAPPEDWINDOW, r);
    RECT c;
    GetClientRect(w, &c);
    EXPECT_EQ(c.right, 200);
    EXPECT_EQ(c.bottom, 100);
}

TEST_F(NonClientTest, CloseBoxClosesTheWindow) {
    HWND w = overlapped();
    clearLog();
    click(100 + 286, 100 + 13);
    pump();
    EXPECT_FALSE(IsWindow(w));
    auto cmds = messagesOf(w, WM_SYSCOMMAND);
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds.back().wParam & 0xFFF0, SC_CLOSE);
    EXPECT_EQ(messagesOf(w, WM_CLOSE).size(), 1u);
}

TEST_F(NonClientTest, ReleasingOutsideTheBoxDoesNothing) {
    HWND w = overlapped();
    buttonDown(100 + 286, 100 + 13);
    mouseMove(100 + 150, 100 + 100);
    buttonUp(100 + 150, 100 + 100);
    pump();
    EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(messagesOf(w, WM_CLOSE).empty());
}

TEST_F(NonClientTest, CaptionDragMovesTheWindow) {
    HWND w = overlapped();
    buttonDown(250, 112);
    mouseMove(270, 130);
    mouseMove(300, 162);
    buttonUp(300, 162);
    pump();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.right - r.left, 300);
}

TEST_F(NonClientTest, BorderDragSizesTheWindow) {
    HWND w = overlapped();
    buttonDown(100 + 298, 200);
    mouseMove(100 + 298 + 40, 200);
    buttonUp(100 + 298 + 40, 200);
    pump();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 340);
    EXPECT_FALSE(messagesOf(w, WM_SIZE).empty());
}

TEST_F(NonClientTest, AltF4Closes) {
    HWND w = overlapped();
    SetFocus(w);
    clearLog();
    key(VK_F4, platform::ModAlt);
    pump();
    EXPECT_FALSE(IsWindow(w));
    auto seq = sequence(w);
    auto sc = std::find(seq.begin(), seq.end(), WM_SYSCOMMAND);
    auto cl = std::find(seq.begin(), seq.end(), WM_CLOSE);
    ASSERT_NE(sc, seq.end());
    EXPECT_LT(sc, cl);
}

TEST_F(NonClientTest, CaptionDoubleClickMaximisesAndRestores) {
    HWND w = overlapped();
    click(250, 112);
    click(250, 112);
    pump();
    EXPECT_TRUE(IsZoomed(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.right, 644);
    auto sizes = messagesOf(w, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 300);
}

TEST_F(NonClientTest, MinimiseBoxMakesABarAtTheBottom) {
    HWND w = overlapped();
    click(100 + 252, 100 + 13);
    pump();
    EXPECT_TRUE(IsIconic(w));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.bottom, 480);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINIMIZED));
    auto sizes = messagesOf(w, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.top, 100);
}

TEST_F(NonClientTest, CaptionColoursFollowActivation) {
    HWND a = overlapped();
    auto px = [](int x, int y) { return platform::screen().surface.at(x, y); };
    EXPECT_EQ(px(200, 112), 0x000080u); // active: dark blue
    HWND b = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 250, 500, 400});
    pump();
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(px(200, 112), 0x808080u); // inactive: grey
    FlashWindow(a, TRUE);
    EXPECT_EQ(px(200, 112), 0x000080u);
}

} // namespace

namespace {

// The Windows 95 frame at chosen pixels: light outer and white inner bevel at the top left,
// black and grey at the bottom right, raised caption boxes with their glyphs.
TEST_F(NonClientTest, FrameLooksLikeWindows95) {
    overlapped();
    auto px = [](int x, int y) { return platform::screen().surface.at(x, y); };
    EXPECT_EQ(px(100, 150), 0xC0C0C0u);            // outer light edge (3-D light)
    EXPECT_EQ(px(101, 150), 0xFFFFFFu);            // inner white edge
    EXPECT_EQ(px(399, 150), 0x000000u);            // outer dark shadow
    EXPECT_EQ(px(398, 150), 0x808080u);            // inner shadow
    EXPECT_EQ(px(250, 122), 0xC0C0C0u);            // the face-coloured row under the caption
    EXPECT_EQ(px(100 + 278, 100 + 6), 0xFFFFFFu);  // close box: white top left
    EXPECT_EQ(px(100 + 293, 100 + 19), 0x000000u); // black bottom right
    EXPECT_EQ(px(100 + 285, 100 + 15), 0xC0C0C0u); // its face
    EXPECT_EQ(px(100 + 282, 100 + 9), 0x000000u);  // the X begins at its top left
    EXPECT_EQ(px(250, 200), 0xFFFFFFu);            // client background
}

} // namespace

namespace {

TEST_F(NonClientTest, ToolWindowHasTheSmallCaption) {
    HWND w = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {0, 0, 200, 100}, nullptr, 0,
                  WS_EX_TOOLWINDOW);
    POINT o{0, 0};
    ClientToScreen(w, &o);
    EXPECT_EQ(o.y, 3 + GetSystemMetrics(SM_CYSMCAPTION));
    EXPECT_EQ(hit(w, 200 - 3 - 2 - 6, 3 + 6), HTCLOSE);
    EXPECT_EQ(hit(w, 10, 10), HTCAPTION); // no system-menu icon
}

} // namespace

namespace {

// As in Windows 95, a drag shows an outline and the window moves once, on release.
TEST_F(NonClientTest, DragShowsAnOutlineAndMovesOnRelease) {
    HWND w = overlapped();
    RECT during{};
    std::uint32_t outlinePixel = 0;
    host->onWait = [&](FakeHost&) {
        if (during.right != 0)
            return;
        GetWindowRect(w, &during);
        outlinePixel = platform::screen().surface.at(448, 250); // its right edge, over the desktop
        buttonUp(300, 162);
    };
    buttonDown(250, 112);
    mouseMove(300, 162);
    pump();
    EXPECT_EQ(during.left, 100);                                  // not moved while dragging
    EXPECT_EQ(outlinePixel, 0xFFFFFFu ^ platform::DESKTOP_PIXEL); // inverted
    RECT after;
    GetWindowRect(w, &after);
    EXPECT_EQ(after.left, 150);
    EXPECT_EQ(after.top, 150);
}

TEST_F(NonClientTest, EscapeCancelsADragAndLeavesNoTrace) {
    HWND w = overlapped();
    auto before = platform::screen().surface.pixels;
    SetFocus(w);
    buttonDown(250, 112);
    mouseMove(300, 162);
    key(VK_ESCAPE);
    buttonUp(300, 162);
    pump();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_TRUE(platform::screen().surface.pixels == before);
}

} // namespace
