// Activation, the keyboard focus and the mouse capture.
#include "user_fixture.h"

#include "platform/screen.h"
#include "win/gdi.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace usertest;

namespace {

class FocusTest : public UserTest {};

TEST_F(FocusTest, ShowingATopLevelWindowActivatesIt) {
    HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a); // DefWindowProc's WM_ACTIVATE gives it the focus
    auto acts = messagesOf(a, WM_ACTIVATE);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(LOWORD(acts[0].wParam), WA_ACTIVE);
}

TEST_F(FocusTest, ClickActivatesTheWindowUnderThePointer) {
    HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    HWND b = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    pump();
    ASSERT_EQ(GetActiveWindow(), b);
    clearLog();
    click(100, 100);
    pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(messagesOf(a, WM_MOUSEACTIVATE).size(), 1u);
    auto acts = messagesOf(a, WM_ACTIVATE);
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(LOWORD(acts[0].wParam), WA_CLICKACTIVE);
    auto off = messagesOf(b, WM_ACTIVATE);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(LOWORD(off[0].wParam), WA_INACTIVE);
    EXPECT_EQ(messagesOf(a, WM_LBUTTONDOWN).size(), 1u);
    // Activation brings it to the top.
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), a);
}

TEST_F(FocusTest, MouseActivateCanEatTheClick) {
    HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    pump();
    messageHook() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_MOUSEACTIVATE)
            return false;
        r = MA_ACTIVATEANDEAT;
        return true;
    };
    clearLog();
    click(100, 100);
    pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_TRUE(messagesOf(a, WM_LBUTTONDOWN).empty());
    EXPECT_EQ(messagesOf(a, WM_LBUTTONUP).size(), 1u);
}

TEST_F(FocusTest, SetFocusKillsThenSets) {
    HWND top = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
    HWND c1 = make(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, top, 1);
    HWND c2 = make(WS_CHILD | WS_VISIBLE, {60, 10, 100, 50}, top, 2);
    SetFocus(c1);
    clearLog();
    EXPECT_EQ(SetFocus(c2), c1);
    ASSERT_EQ(messageLog().size(), 2u);
    EXPECT_EQ(messageLog()[0].hwnd, c1);
    EXPECT_EQ(messageLog()[0].msg, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(messageLog()[0].wParam), c2);
    EXPECT_EQ(messageLog()[1].hwnd, c2);
    EXPECT_EQ(messageLog()[1].msg, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(messageLog()[1].wParam), c1);
    EXPECT_EQ(GetFocus(), c2);
}

TEST_F(FocusTest, KeysGoToTheFocusWindow) {
    HWND top = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
    HWND c = make(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, top, 1);
    pump();
    SetFocus(c);
    clearLog();
    key(VK_DOWN);
    pump();
    EXPECT_EQ(messagesOf(c, WM_KEYDOWN).size(), 1u);
    EXPECT_TRUE(messagesOf(top, WM_KEYDOWN).empty());
}

TEST_F(FocusTest, FocusInAnotherTopLevelWindowActivatesIt) {
    HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    HWND ca = make(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, a, 1);
    HWND b = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    ASSERT_EQ(GetActiveWindow(), b);
    SetFocus(ca);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), ca);
}

TEST_F(FocusTest, DestroyingTheActiveWindowActivatesTheNext) {
    HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    HWND b = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    ASSERT_EQ(GetActiveWindow(), b);
    DestroyWindow(b);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(FocusTest, OwnedWindowGivesActivationBackToItsOwner) {
    HWND owner = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    HWND dialog = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 150, 150}, owner);
    ASSERT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetParent(dialog), owner);
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
}

// The pixels of a window's frame band along its top (caption included) and its left border.
std::vector<std::uint32_t> frameBand(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    std::vector<std::uint32_t> out;
    const platform::Surface& s = platform::screen().surface;
    for (int y = r.top; y < r.top + 24; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.push_back(s.at(x, y));
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.left + 4; ++x)
            out.push_back(s.at(x, y));
    return out;
}

std::uint32_t colourPixel(int index) {
    const COLORREF c = GetSysColor(index);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Activation redraws the caption of a frame already on the screen: active, inactive and active
// again it looks as the whole frame drawn in that state does.
TEST_F(FocusTest, ActivationChangesTheCaptionAsAWholeFrameDrawsIt) {
    HWND a = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200}, nullptr, 0, 0, "Main");
    pump();
    const std::uint32_t active = colourPixel(COLOR_ACTIVECAPTION);
    const std::uint32_t inactive = colourPixel(COLOR_INACTIVECAPTION);
    ASSERT_NE(active, inactive);
    RECT caption;
    GetWindowRect(a, &caption);
    const int y = caption.top + 4 + GetSystemMetrics(SM_CYCAPTION) / 2;
    const int x = caption.left + 150; // right of the text, left of the boxes
    const std::vector<std::uint32_t> activeBand = frameBand(a);
    EXPECT_EQ(platform::screen().surface.at(x, y), active);

    HWND popup = make(WS_POPUP | WS_BORDER | WS_VISIBLE, {100, 100, 200, 150});
    ASSERT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(platform::screen().surface.at(x, y), inactive);
    const std::vector<std::uint32_t> inactiveBand = frameBand(a);
    SendMessage(a, WM_NCPAINT, 1, 0); // the whole frame, drawn inactive
    EXPECT_EQ(frameBand(a), inactiveBand);

    DestroyWindow(popup);
    ASSERT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(platform::screen().surface.at(x, y), active);
    EXPECT_EQ(frameBand(a), activeBand);
}

// A window shown gets its whole frame at its activation, before any message loop runs.
TEST_F(FocusTest, AShownWindowHasItsFrameBeforeItsFirstPaint) {
    make(WS_POPUP | WS_BORDER | WS_VISIBLE, {100, 100, 200, 150});
    EXPECT_EQ(platform::screen().surface.at(100, 120), colourPixel(COLOR_WINDOWFRAME));
    EXPECT_EQ(platform::screen().surface.at(150, 149), colourPixel(COLOR_WINDOWFRAME));
    HWND captioned = make(WS_OVERLAPPEDWINDOW, {300, 0, 500, 200});
    ShowWindow(captioned, SW_SHOW);
    EXPECT_EQ(platform::screen().surface.at(400, 4 + GetSystemMetrics(SM_CYCAPTION) / 2),
              colourPixel(COLOR_ACTIVECAPTION));
}

// The frame of a window shown is drawn once, by its WM_NCPAINT during the show, in the active
// look: nothing draws it before, and no loop or paint draws it again.
TEST_F(FocusTest, AShownWindowsFrameIsDrawnOnceByItsOwnPaint) {
    struct Case {
        const char* name;
        DWORD style;
        bool visibleAtCreation;
        POINT probe; // a pixel of the frame and the colour it shows when drawn active
        int colour;
    };
    const int captionMiddle = 100 + 4 + GetSystemMetrics(SM_CYCAPTION) / 2;
    const Case cases[] = {
        {"bordered popup made visible",
         WS_POPUP | WS_BORDER | WS_VISIBLE,
         true,
         {100, 200},
         COLOR_WINDOWFRAME},
        {"captioned window shown later",
         WS_OVERLAPPEDWINDOW,
         false,
         {200, captionMiddle},
         COLOR_ACTIVECAPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        HWND w = make(c.style, {100, 100, 300, 250});
        if (!c.visibleAtCreation)
            ShowWindow(w, SW_SHOW);
        ASSERT_EQ(GetActiveWindow(), w);
        EXPECT_EQ(messagesOf(w, WM_NCPAINT).size(), 1u);
        const std::vector<UINT> order = sequence(w);
        const auto at = [&](UINT msg) { return std::find(order.begin(), order.end(), msg); };
        EXPECT_LT(at(WM_NCACTIVATE), at(WM_NCPAINT));
        EXPECT_EQ(platform::screen().surface.at(c.probe.x, c.probe.y), colourPixel(c.colour));
        UpdateWindow(w);
        pump();
        EXPECT_EQ(messagesOf(w, WM_NCPAINT).size(), 1u);
        DestroyWindow(w);
    }
}

// A window that draws its own frame is not drawn over by the default frame first: its
// WM_NCPAINT finds the screen as it was before the show and has the last word.
TEST_F(FocusTest, AWindowsOwnFramePaintDrawsItsShownFrame) {
    pump();
    const std::uint32_t before = platform::screen().surface.at(100, 120);
    const std::uint32_t frame = colourPixel(COLOR_WINDOWFRAME);
    ASSERT_NE(before, frame);
    std::vector<std::uint32_t> foundByThePaint;
    messageHook() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& answer) {
        if (msg != WM_NCPAINT)
            return false;
        foundByThePaint.push_back(platform::screen().surface.at(100, 120));
        HDC dc = GetWindowDC(hwnd);
        RECT edge{0, 0, 1, 50};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &edge, red);
        DeleteObject(red);
        ReleaseDC(hwnd, dc);
        answer = 0;
        return true;
    };
    HWND w = make(WS_POPUP | WS_BORDER | WS_VISIBLE, {100, 100, 200, 150});
    pump();
    messageHook() = nullptr;
    EXPECT_EQ(foundByThePaint, std::vector<std::uint32_t>{before});
    EXPECT_EQ(platform::screen().surface.at(100, 120), 0xFF0000u);
    DestroyWindow(w);
}

TEST_F(FocusTest, CaptureGetsTheMouseEverywhere) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = make(WS_POPUP | WS_VISIBLE, {200, 200, 300, 300});
    pump();
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(GetCapture(), a);
    clearLog();
    mouseMove(250, 260);
    pump();
    auto moves = messagesOf(a, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 250);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 260);
    EXPECT_TRUE(messagesOf(b, WM_MOUSEMOVE).empty());
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    mouseMove(250, 261);
    pump();
    EXPECT_EQ(messagesOf(b, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(FocusTest, DisabledWindowsDropInput) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    SetFocus(a);
    clearLog();
    EXPECT_FALSE(EnableWindow(a, FALSE));
    EXPECT_EQ(messagesOf(a, WM_ENABLE).size(), 1u);
    EXPECT_FALSE(IsWindowEnabled(a));
    EXPECT_EQ(GetFocus(), nullptr);
    click(50, 50);
    key('A');
    pump();
    EXPECT_TRUE(messagesOf(a, WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(messagesOf(a, WM_KEYDOWN).empty());
    EXPECT_TRUE(EnableWindow(a, TRUE));
    click(50, 50);
    pump();
    EXPECT_EQ(messagesOf(a, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(FocusTest, DoubleClickNeedsTheClassStyle) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    clearLog();
    click(50, 50);
    click(50, 50);
    pump();
    EXPECT_EQ(messagesOf(a, WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(messagesOf(a, WM_LBUTTONDOWN).size(), 1u);
    HWND plain = CreateWindow("scrollbar", "", WS_POPUP | WS_VISIBLE, 200, 200, 50, 50, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(GetClassLong(plain, GCL_STYLE) & CS_DBLCLKS, 0);
}

// Whether two clicks make a double click is told by when they came, not by when the program
// takes them: a click made while the program held the screen is still the second of a double.
TEST_F(FocusTest, DoubleClickIsToldByWhenTheClicksCame) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    clearLog();
    const auto clickAt = [&](std::uint64_t ms) {
        click(50, 50);
        host->events[host->events.size() - 2].time = ms;
        host->events.back().time = ms + 10;
    };
    // The first press holds the program for a second.
    bool held = false;
    messageHook() = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_LBUTTONDOWN && !held) {
            held = true;
            host->clock += 1000;
        }
        return false;
    };
    clickAt(host->clock);
    clickAt(host->clock + 150);
    pump();
    EXPECT_EQ(messagesOf(a, WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(messagesOf(a, WM_LBUTTONDOWN).size(), 1u);
    messageHook() = nullptr;
    // Clicks 700 ms apart taken at once are two single clicks.
    host->clock += 5000;
    clearLog();
    clickAt(host->clock);
    clickAt(host->clock + 700);
    pump();
    EXPECT_EQ(messagesOf(a, WM_LBUTTONDBLCLK).size(), 0u);
    EXPECT_EQ(messagesOf(a, WM_LBUTTONDOWN).size(), 2u);
}

// Alt+Tab is the system's task switch: it activates the next window without an owner (Shift
// goes backward), and no window sees the Tab.
TEST_F(FocusTest, AltTabSwitchesBetweenWindowsWithoutAnOwner) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND b = make(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    HWND owned = make(WS_POPUP | WS_VISIBLE, {0, 200, 100, 300});
    SetWindowLong(owned, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(a));
    SetActiveWindow(a);
    pump();
    clearLog();
    key(VK_TAB, platform::ModAlt);
    pump();
    EXPECT_EQ(GetActiveWindow(), b);
    key(VK_TAB, platform::ModAlt | platform::ModShift);
    pump();
    EXPECT_EQ(GetActiveWindow(), a);
    for (HWND w : {a, b, owned}) {
        for (const Logged& m : messagesOf(w, WM_SYSKEYDOWN)) {
            EXPECT_NE(m.wParam, static_cast<WPARAM>(VK_TAB));
        }
        EXPECT_TRUE(messagesOf(w, WM_SYSKEYUP).empty());
    }
}

// From an owned window Alt+Tab goes on from its owner's place: to another window, never back
// into its own family.
TEST_F(FocusTest, AltTabFromAnOwnedWindowGoesToAnotherWindow) {
    HWND owner = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 200, 200});
    HWND other = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {220, 0, 420, 200});
    HWND owned = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {20, 20, 120, 120}, owner);
    SetActiveWindow(owned);
    pump();
    ASSERT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), owned);
    key(VK_TAB, platform::ModAlt);
    pump();
    EXPECT_EQ(GetActiveWindow(), other);
}

// Alt+Tab also picks a minimised window without an owner (the main window's bar, with no
// taskbar to click) and restores it, as it was before, with the owned windows that went with it.
struct MinimisedTask {
    const char* name;
    unsigned mods;
    bool maximisedBefore;
};

void PrintTo(const MinimisedTask& t, std::ostream* os) {
    *os << t.name;
}

class AltTabToMinimised : public FocusTest, public ::testing::WithParamInterface<MinimisedTask> {};

TEST_P(AltTabToMinimised, RestoresItAndItsOwnedWindows) {
    HWND main = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
    HWND owned = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 250, 200}, main);
    HWND dialog = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {420, 0, 620, 200});
    if (GetParam().maximisedBefore)
        ShowWindow(main, SW_MAXIMIZE);
    SetActiveWindow(main);
    pump();
    SendMessage(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    pump();
    ASSERT_TRUE(IsIconic(main));
    ASSERT_FALSE(IsWindowVisible(owned));
    ASSERT_EQ(GetActiveWindow(), dialog);
    clearLog();

    key(VK_TAB, GetParam().mods);
    pump();
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(IsZoomed(main) != FALSE, GetParam().maximisedBefore);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_TRUE(IsWindowVisible(owned));
    EXPECT_EQ(messagesOf(main, WM_ACTIVATE).size(), 1u);
    for (HWND w : {main, owned, dialog})
        EXPECT_TRUE(messagesOf(w, WM_SYSKEYUP).empty());

    // Back to the dialog: the main window stays as it came back.
    key(VK_TAB, GetParam().mods);
    pump();
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(owned));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AltTabToMinimised,
    ::testing::Values(MinimisedTask{"Forward", platform::ModAlt, false},
                      MinimisedTask{"Backward", platform::ModAlt | platform::ModShift, false},
                      MinimisedTask{"MaximisedBefore", platform::ModAlt, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The only window: minimised, Alt+Tab brings it back, whether it lost the activation or was
// activated on its bar; shown, it stays as it is.
TEST_F(FocusTest, AltTabRestoresTheOnlyWindowWhenMinimised) {
    HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    pump();
    for (bool activatedOnItsBar : {false, true}) {
        SCOPED_TRACE(activatedOnItsBar ? "activated on its bar" : "inactive");
        SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        pump();
        ASSERT_TRUE(IsIconic(w));
        if (activatedOnItsBar)
            SetActiveWindow(w);
        ASSERT_EQ(GetActiveWindow() == w, activatedOnItsBar);
        key(VK_TAB, platform::ModAlt);
        pump();
        EXPECT_FALSE(IsIconic(w));
        EXPECT_EQ(GetActiveWindow(), w);
        EXPECT_EQ(GetFocus(), w);
    }
    clearLog();
    key(VK_TAB, platform::ModAlt);
    pump();
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_TRUE(messagesOf(w, WM_ACTIVATE).empty());
    EXPECT_TRUE(messagesOf(w, WM_SIZE).empty());
}

// A minimised window that is disabled, or that has an owner, is not in the order: it stays
// minimised while Alt+Tab goes between the others.
TEST_F(FocusTest, AltTabLeavesMinimisedDisabledAndOwnedWindows) {
    HWND a = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 200, 200});
    HWND b = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {220, 0, 420, 200});
    HWND disabled = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 220, 200, 420});
    HWND owned = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {220, 220, 420, 420}, b);
    for (HWND w : {disabled, owned})
        SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EnableWindow(disabled, FALSE);
    SetActiveWindow(a);
    pump();
    std::vector<HWND> visited;
    for (int i = 0; i < 3; ++i) {
        key(VK_TAB, platform::ModAlt);
        pump();
        visited.push_back(GetActiveWindow());
    }
    EXPECT_EQ(visited, (std::vector<HWND>{b, a, b}));
    EXPECT_TRUE(IsIconic(disabled));
    EXPECT_TRUE(IsIconic(owned));
}

TEST_F(FocusTest, MouseKeysInWParam) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    clearLog();
    buttonDown(10, 10, 1, platform::ModShift | platform::ModCtrl);
    pump();
    auto downs = messagesOf(a, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, MK_LBUTTON | MK_SHIFT | MK_CONTROL);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
}

} // namespace

namespace {

TEST_F(FocusTest, ParentsHearOfAClickInTheirChild) {
    HWND top = make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND mid = make(WS_CHILD | WS_VISIBLE, {10, 10, 150, 150}, top, 1);
    make(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, mid, 2);
    pump();
    clearLog();
    click(30, 30);
    pump();
    auto toTop = messagesOf(top, WM_PARENTNOTIFY);
    auto toMid = messagesOf(mid, WM_PARENTNOTIFY);
    ASSERT_EQ(toTop.size(), 1u);
    ASSERT_EQ(toMid.size(), 1u);
    EXPECT_EQ(toTop[0].wParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
    EXPECT_EQ(GET_X_LPARAM(toTop[0].lParam), 30);
    EXPECT_EQ(GET_X_LPARAM(toMid[0].lParam), 20);
}

} // namespace

namespace {

// Input that arrived in one burst goes where the state at the time it is taken says: a press
// that sets the capture draws the release made outside the window to it, and keys typed after
// a focus change reach the new focus.
TEST_F(FocusTest, QueuedInputIsRoutedWhenTaken) {
    HWND top = make(WS_POPUP | WS_VISIBLE, {0, 0, 300, 200});
    HWND left = make(WS_CHILD | WS_VISIBLE, {10, 10, 100, 100}, top, 1);
    HWND right = make(WS_CHILD | WS_VISIBLE, {150, 10, 250, 100}, top, 2);
    messageHook() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (hwnd == left && msg == WM_LBUTTONDOWN) {
            SetCapture(left);
            SetFocus(right);
        }
        return false;
    };
    pump();
    clearLog();
    buttonDown(20, 20);
    mouseMove(200, 50);
    buttonUp(200, 50);
    key('A', 0, 'a');
    pump();
    EXPECT_EQ(messagesOf(left, WM_LBUTTONUP).size(), 1u);
    EXPECT_TRUE(messagesOf(right, WM_LBUTTONUP).empty());
    EXPECT_EQ(messagesOf(right, WM_KEYDOWN).size(), 1u);
    EXPECT_TRUE(messagesOf(left, WM_KEYDOWN).empty());
    messageHook() = nullptr;
}

// The only window is minimised, then clicked (which activates it while still minimised, so it
// has no focus) and given back by its caption box: once back, its keys reach it again.
TEST_F(FocusTest, RestoredActiveWindowGetsTheKeysAgain) {
    struct Case {
        const char* name;
        WPARAM back;
    };
    for (const Case& c : {Case{"restore", SC_RESTORE}, Case{"maximize", SC_MAXIMIZE}}) {
        SCOPED_TRACE(c.name);
        HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
        pump();
        SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        pump();
        SetActiveWindow(w);
        EXPECT_EQ(GetFocus(), nullptr);
        SendMessage(w, WM_SYSCOMMAND, c.back, 0);
        pump();
        EXPECT_EQ(GetActiveWindow(), w);
        EXPECT_EQ(GetFocus(), w);
        clearLog();
        key('Z', 0, 'z');
        pump();
        auto chars = messagesOf(w, WM_CHAR);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('z'));
        DestroyWindow(w);
        pump();
    }
}

} // namespace
