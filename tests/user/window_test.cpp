// Windows and classes: the creation and destruction messages, window data, relations, texts,
// the trace, and every call refusing a handle that does not exist.
#include "user_fixture.h"

#include "platform/trace.h"

#include <cstring>

using namespace usertest;

namespace {

// Adds nothing to UserTest and only gives these tests their suite name. The tests share one
// pattern: make() creates a window, clearLog() drops what came before, and messagesOf(),
// sequence() or messageLog() show what the step under test sent.
class WindowTest : public UserTest {};

TEST_F(WindowTest, CreationMessagesInOrder) {
    clearLog();
    HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 150});
    auto seq = sequence(w);
    // Gives the index of the first m in the log, or seq.size() when it never came. A missing
    // message on the left of a comparison below therefore fails it, since no index is greater than
    // seq.size().
    auto pos = [&](UINT m) { return std::find(seq.begin(), seq.end(), m) - seq.begin(); };
    // Stops the test here if fewer than two messages came, because seq[0] and seq[1] are read
    // next.
    ASSERT_GE(seq.size(), 2u);
    // A top-level window is asked its size limits first.
    EXPECT_EQ(seq[0], static_cast<UINT>(WM_GETMINMAXINFO));
    EXPECT_EQ(seq[1], static_cast<UINT>(WM_NCCREATE));
    EXPECT_LT(pos(WM_NCCALCSIZE), pos(WM_CREATE));
    EXPECT_LT(pos(WM_CREATE), pos(WM_SIZE));
    EXPECT_LT(pos(WM_SIZE), pos(WM_SHOWWINDOW));
    EXPECT_LT(pos(WM_SHOWWINDOW), pos(WM_ACTIVATE));
    auto creates = messagesOf(w, WM_CREATE);
    ASSERT_EQ(creates.size(), 1u);
}

// A plain child has no size limits to give; destroying it while shown hides it first.
TEST_F(WindowTest, ChildrenStartWithNcCreateAndAreHiddenWhenDestroyed) {
    HWND top = make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 200});
    clearLog();
    HWND child = make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top, 3);
    auto seq = sequence(child);
    ASSERT_FALSE(seq.empty());
    EXPECT_EQ(seq[0], static_cast<UINT>(WM_NCCREATE));
    HWND hidden = make(WS_CHILD, {0, 0, 50, 50}, top, 4);
    // Creating the two children logged messages too; without this, the WM_SHOWWINDOW of the
    // visible one would be counted below.
    clearLog();
    EXPECT_TRUE(DestroyWindow(child));
    EXPECT_TRUE(DestroyWindow(hidden));
    std::vector<std::pair<HWND, UINT>> got;
    for (const Logged& l : messageLog())
        if (l.msg == WM_SHOWWINDOW || l.msg == WM_DESTROY)
            got.push_back({l.hwnd, l.msg});
    // The child made without WS_VISIBLE has nothing to hide, so its WM_DESTROY comes with no
    // WM_SHOWWINDOW before it.
    std::vector<std::pair<HWND, UINT>> want{
        {child, WM_SHOWWINDOW}, {child, WM_DESTROY}, {hidden, WM_DESTROY}};
    EXPECT_EQ(got, want);
    auto shows = messagesOf(child, WM_SHOWWINDOW);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].wParam, static_cast<WPARAM>(FALSE));
}

TEST_F(WindowTest, CreateStructCarriesTheArguments) {
    std::string seenName;
    int seenCx = 0;
    // The hook copies the values out while WM_CREATE is being handled, as the CREATESTRUCT behind
    // lp is only good for that long. Returning false leaves the message to its normal handling.
    messageHook() = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT&) {
        if (msg == WM_CREATE) {
            auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
            seenName = cs->lpszName;
            seenCx = cs->cx;
        }
        return false;
    };
    make(WS_OVERLAPPED, {5, 5, 105, 55}, nullptr, 0, 0, "Hello");
    EXPECT_EQ(seenName, "Hello");
    // make() takes the edges of a rectangle while CREATESTRUCT holds a width: 105 - 5 = 100.
    EXPECT_EQ(seenCx, 100);
}

TEST_F(WindowTest, CreateFailsWhenTheProcedureSaysSo) {
    messageHook() = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_CREATE)
            return false;
        // An answer of -1 to WM_CREATE cancels the creation. Returning true is what makes r the
        // procedure's answer.
        r = -1;
        return true;
    };
    EXPECT_EQ(make(WS_OVERLAPPED, {0, 0, 10, 10}), nullptr);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // A child needs a parent.
    EXPECT_EQ(make(WS_CHILD, {0, 0, 10, 10}, nullptr), nullptr);
}

TEST_F(WindowTest, DestroyGoesParentThenChildrenAndBack) {
    HWND top = make(WS_OVERLAPPED, {0, 0, 200, 200});
    HWND child = make(WS_CHILD, {0, 0, 50, 50}, top, 3);
    clearLog();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> got;
    for (const Logged& l : messageLog())
        if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY)
            got.push_back({l.hwnd, l.msg});
    // WM_DESTROY goes down, so a parent hears it while its children still exist; WM_NCDESTROY
    // comes back up, so the parent's is the last message of all.
    std::vector<std::pair<HWND, UINT>> want{
        {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, CloseByDefaultDestroys) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    // SendMessage returns only after the procedure has handled the message, so the window can be
    // checked at once, without pumping.
    SendMessage(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
}

LRESULT subclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// Kept outside the test because a window procedure is a plain function and cannot capture the
// procedure it replaced.
WNDPROC previous = nullptr;
int subclassSeen = 0;
LRESULT subclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 5)
        ++subclassSeen;
    // Every message is passed on, the counted one too; otherwise recordingProc would log nothing
    // more and the window would lose its usual handling.
    return CallWindowProc(previous, h, msg, wp, lp);
}

TEST_F(WindowTest, SubclassingThroughTheWindowProcedure) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    previous = reinterpret_cast<WNDPROC>(
        SetWindowLong(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
    // SetWindowLong returns the value it replaced, which is how a subclass learns where to pass
    // its messages.
    EXPECT_EQ(previous, &recordingProc);
    clearLog();
    SendMessage(w, WM_USER + 5, 0, 0);
    EXPECT_EQ(subclassSeen, 1);
    EXPECT_EQ(messagesOf(w, WM_USER + 5).size(), 1u); // passed on to the original
}

TEST_F(WindowTest, WindowDataAndExtraBytes) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND c = make(WS_CHILD | WS_TABSTOP, {0, 0, 10, 10}, w, 42);
    EXPECT_EQ(GetWindowLong(c, GWL_ID), 42);
    EXPECT_EQ(GetDlgCtrlID(c), 42);
    EXPECT_EQ(GetDlgItem(w, 42), c);
    EXPECT_EQ(GetDlgItem(w, 43), nullptr);
    EXPECT_TRUE(GetWindowLong(c, GWL_STYLE) & WS_TABSTOP);
    SetWindowLong(w, GWL_USERDATA, 1234);
    EXPECT_EQ(GetWindowLong(w, GWL_USERDATA), 1234);
    // The class gives each window 8 extra bytes. The word at offset 2 takes bytes 2 and 3 and the
    // long at offset 4 takes bytes 4 to 7, so the two values do not overlap.
    SetWindowWord(w, 2, 0xBEEF);
    EXPECT_EQ(GetWindowWord(w, 2), 0xBEEF);
    SetWindowLong(w, 4, 77);
    EXPECT_EQ(GetWindowLong(w, 4), 77);
    EXPECT_EQ(GetWindowWord(w, 7), 0); // beyond the 8 bytes
    // A long at offset 6 would need bytes 6 to 9, and the last one is byte 7.
    EXPECT_EQ(SetWindowLong(w, 6, 1), 0);
}

TEST_F(WindowTest, TextThroughMessages) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100}, nullptr, 0, 0, "Caption");
    char buf[4];
    // The buffer of 4 holds three characters and the closing NUL; the returned length leaves the
    // NUL out.
    EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "Cap");
    EXPECT_EQ(GetWindowTextLength(w), 7);
    EXPECT_TRUE(SetWindowText(w, "New text"));
    char big[32];
    EXPECT_EQ(GetWindowText(w, big, sizeof big), 8);
    EXPECT_STREQ(big, "New text");
    // A null text counts as an empty one: the call succeeds and the length becomes 0.
    EXPECT_TRUE(SetWindowText(w, nullptr));
    EXPECT_EQ(GetWindowTextLength(w), 0);
    EXPECT_EQ(GetWindowText(w, nullptr, 10), 0);
}

TEST_F(WindowTest, RelationsAndOrder) {
    HWND top = make(WS_OVERLAPPED, {0, 0, 300, 300});
    HWND a = make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, top, 1);
    HWND b = make(WS_CHILD | WS_VISIBLE, {20, 0, 30, 10}, top, 2);
    HWND gc = make(WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, b, 3);
    // Children keep the order they were made in, so the tab order is the creation order.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetParent(gc), b);
    EXPECT_TRUE(IsChild(top, gc));
    EXPECT_FALSE(IsChild(a, gc));
    std::vector<HWND> seen;
    // The callback captures nothing, so that it converts to a function pointer; the vector reaches
    // it through the LPARAM. The enumeration goes below the direct children, which is why gc is
    // expected too.
    EnumChildWindows(
        top,
        [](HWND h, LPARAM lp) {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{a, b, gc}));
    // top was made without a title, so this relies on make() using "Test" by default.
    EXPECT_EQ(FindWindow(recordingClass, "Test"), top);
    EXPECT_EQ(FindWindow(nullptr, "Nothing"), nullptr);
    char name[32];
    EXPECT_EQ(GetClassName(a, name, sizeof name), static_cast<int>(std::strlen(recordingClass)));
    EXPECT_STREQ(name, recordingClass);
}

TEST_F(WindowTest, PointsAndWindowsAtThem) {
    HWND top = make(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
    HWND c = make(WS_CHILD | WS_VISIBLE, {10, 20, 60, 70}, top, 1);
    POINT p{5, 5};
    // A null target means the screen. The offsets of both windows add up: x is 5 + 10 + 100 = 115
    // and y is 5 + 20 + 100 = 125.
    MapWindowPoints(c, nullptr, &p, 1);
    EXPECT_EQ(p.x, 115);
    EXPECT_EQ(p.y, 125);
    EXPECT_EQ(WindowFromPoint({115, 125}), c);
    // Inside top this is (100, 150), outside the child's rectangle of 10 to 60 by 20 to 70.
    EXPECT_EQ(WindowFromPoint({200, 250}), top);
    EXPECT_EQ(WindowFromPoint({5, 5}), GetDesktopWindow());
    EXPECT_EQ(ChildWindowFromPoint(top, {15, 25}), c);
    // p still holds the screen point (115, 125) from the mapping above, so x becomes 115 - 100 =
    // 15.
    ScreenToClient(top, &p);
    EXPECT_EQ(p.x, 15);
}

TEST_F(WindowTest, ClassDataAndTheClassIcon) {
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, "recorder", &wc)); // any case
    EXPECT_EQ(wc.lpfnWndProc, &recordingProc);
    EXPECT_EQ(wc.cbWndExtra, 8);
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    // An arbitrary value that is only stored and read back, never drawn.
    auto icon = reinterpret_cast<HICON>(std::uintptr_t{0x1234});
    EXPECT_EQ(SetClassWord(w, GCW_HICON, icon), nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLong(w, GCL_HICON)), icon);
    WNDCLASS again = wc;
    EXPECT_EQ(RegisterClass(&again), 0); // already there
}

TEST_F(WindowTest, ShowWindowReportsAndNotifies) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    // The result tells whether the window was visible before the call, not whether the call
    // worked, so the first show gives FALSE.
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(w));
    auto shows = messagesOf(w, WM_SHOWWINDOW);
    // The log was not cleared after make(), so the exact count also shows that creating a hidden
    // window sends no WM_SHOWWINDOW.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(shows[1].wParam, static_cast<WPARAM>(FALSE));
}

TEST_F(WindowTest, DesktopCoversTheScreen) {
    RECT r;
    ASSERT_TRUE(GetClientRect(GetDesktopWindow(), &r));
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), RGB(0, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(128, 128, 128));
}

TEST_F(WindowTest, TraceTellsCreationAndDestruction) {
    platform::traceKeepLines(true);
    platform::traceEnable(static_cast<unsigned>(platform::TraceChannel::Window));
    // Cleared just before the window is made, since the test counts the lines exactly.
    platform::traceClear();
    HWND w = make(WS_POPUP, {1, 2, 11, 22}, nullptr, 0, 0, "Traced");
    DestroyWindow(w);
    auto lines = platform::traceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("created"), std::string::npos);
    EXPECT_NE(lines[0].find("\"Recorder\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"Traced\""), std::string::npos);
    // The trace writes the rectangle as left,top-right,bottom, with the edges given to make().
    EXPECT_NE(lines[0].find("1,2-11,22"), std::string::npos);
    EXPECT_NE(lines[1].find("destroyed"), std::string::npos);
}

// Every call given a window that never existed, or no longer does, fails quietly.
TEST_F(WindowTest, BadHandlesAreRefused) {
    HWND gone = make(WS_OVERLAPPED, {0, 0, 10, 10});
    DestroyWindow(gone);
    HWND never = reinterpret_cast<HWND>(std::uintptr_t{0xFFF0});
    // Two kinds of bad handle go through the same calls: one that was a real window until just
    // now, and one that make() never returned.
    for (HWND bad : {gone, never}) {
        RECT r{1, 1, 1, 1};
        POINT p{0, 0};
        char buf[8] = "x";
        PAINTSTRUCT ps;
        EXPECT_EQ(SendMessage(bad, WM_USER, 0, 0), 0);
        EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_FALSE(MoveWindow(bad, 0, 0, 1, 1, TRUE));
        EXPECT_FALSE(SetWindowPos(bad, nullptr, 0, 0, 1, 1, 0));
        EXPECT_FALSE(GetClientRect(bad, &r));
        EXPECT_FALSE(GetWindowRect(bad, &r));
        EXPECT_FALSE(ClientToScreen(bad, &p));
        EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE));
        EXPECT_FALSE(UpdateWindow(bad));
        EXPECT_EQ(BeginPaint(bad, &ps), nullptr);
        // GetDC(nullptr) would mean the whole screen; a bad handle must not be taken for that.
        EXPECT_EQ(GetDC(bad), nullptr);
        EXPECT_EQ(GetWindowText(bad, buf, sizeof buf), 0);
        EXPECT_FALSE(SetWindowText(bad, "y"));
        EXPECT_EQ(GetWindowLong(bad, GWL_STYLE), 0);
        EXPECT_EQ(SetWindowLong(bad, GWL_USERDATA, 5), 0);
        EXPECT_EQ(GetParent(bad), nullptr);
        EXPECT_EQ(GetWindow(bad, GW_CHILD), nullptr);
        EXPECT_EQ(GetDlgItem(bad, 1), nullptr);
        EXPECT_EQ(SetFocus(bad), nullptr);
        EXPECT_EQ(SetActiveWindow(bad), nullptr);
        EXPECT_EQ(SetCapture(bad), nullptr);
        EXPECT_FALSE(EnableWindow(bad, FALSE));
        EXPECT_FALSE(IsWindowVisible(bad));
        // A null window is allowed for a timer, but a handle to no window is not, and 0 means no
        // timer was set.
        EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0u);
        EXPECT_EQ(SetScrollPos(bad, SB_VERT, 3, TRUE), 0);
        EXPECT_FALSE(GetScrollRange(bad, SB_VERT, nullptr, nullptr));
        EXPECT_FALSE(CreateCaret(bad, nullptr, 1, 10));
        EXPECT_EQ(GetClassName(bad, buf, sizeof buf), 0);
        EXPECT_EQ(GetClassLong(bad, GCL_HICON), 0);
        EXPECT_FALSE(FlashWindow(bad, TRUE));
    }
    // A message can outlive its window, so dispatching one for a destroyed window must do nothing
    // and return 0.
    MSG m{};
    m.hwnd = gone;
    m.message = WM_PAINT;
    EXPECT_EQ(DispatchMessage(&m), 0);
    EXPECT_FALSE(PeekMessage(nullptr, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(RegisterClass(nullptr));
    EXPECT_FALSE(GetClassInfo(nullptr, nullptr, nullptr));
}

} // namespace

namespace {

TEST_F(WindowTest, ZOrderOfTopLevelWindows) {
    // The three windows cover the same rectangle, so WindowFromPoint at (10, 10) tells which one
    // is in front.
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    HWND b = make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    HWND top = make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr, 0, WS_EX_TOPMOST);
    HWND desk = GetDesktopWindow();
    EXPECT_EQ(GetWindow(desk, GW_CHILD), top);
    BringWindowToTop(a);
    EXPECT_EQ(GetWindow(desk, GW_CHILD), top); // topmost stays above
    EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), a);
    // With SWP_NOMOVE and SWP_NOSIZE the zeros are ignored; without them the window would shrink
    // to nothing. The order is now top, b, a.
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), b);
    EXPECT_EQ(WindowFromPoint({10, 10}), top);
    // Must come before b is raised: while top is topmost, HWND_TOP could only bring b to the place
    // just below it.
    SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowFromPoint({10, 10}), b);
}

TEST_F(WindowTest, UpdateWindowPaintsAtOnce) {
    HWND w = make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    // Handles the painting left over from creation, so that the counts below come from
    // InvalidateRect alone.
    pump();
    InvalidateRect(w, nullptr, TRUE);
    clearLog();
    // No pump() follows: UpdateWindow sends WM_PAINT straight to the procedure instead of leaving
    // it to the message loop.
    UpdateWindow(w);
    EXPECT_EQ(messagesOf(w, WM_PAINT).size(), 1u);
    clearLog();
    UpdateWindow(w); // nothing left to paint
    EXPECT_TRUE(messagesOf(w, WM_PAINT).empty());
}

TEST_F(WindowTest, HostCloseRequestClosesTheActiveWindow) {
    HWND w = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100});
    pump();
    platform::HostEvent quit;
    quit.type = platform::HostEventType::Quit;
    // The event only waits in the host's queue until the next pump() reads it. w is the only
    // window made here, so it is the active one that gets closed.
    host->events.push_back(quit);
    pump();
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, SetParentMovesAWindowUnderAnother) {
    HWND a = make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND b = make(WS_POPUP | WS_VISIBLE, {300, 0, 500, 200});
    HWND c = make(WS_CHILD | WS_VISIBLE, {10, 10, 20, 20}, a, 1);
    EXPECT_EQ(SetParent(c, b), a);
    EXPECT_EQ(GetParent(c), b);
    EXPECT_TRUE(IsChild(b, c));
    EXPECT_FALSE(IsChild(a, c));
    // c is under b since the move above, so accepting this would make a ring of parents, b under c
    // under b, and a walk up the parents would never end.
    EXPECT_EQ(SetParent(b, c), nullptr); // not under its own descendant
}

} // namespace
