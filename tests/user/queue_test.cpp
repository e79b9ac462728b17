// PeekMessage: what comes first, what stays, what the filters let through, and how an empty
// queue waits.
#include "user_fixture.h"

using namespace usertest;

namespace {

class QueueTest : public UserTest {};

TEST_F(QueueTest, PostedBeforeInputBeforePaintBeforeTimer) {
    HWND w = make(WS_OVERLAPPED | WS_VISIBLE, {10, 10, 210, 160});
    pump();
    // The four kinds of work are prepared in the reverse of the order expected, so the result
    // cannot come from arrival order. A 10 ms timer is due after one 55 ms tick, which the clock
    // step supplies.
    SetTimer(w, 7, 10, nullptr);
    host->clock += 55;
    InvalidateRect(w, nullptr, TRUE);
    key('A');
    PostMessage(w, WM_USER + 1, 0, 0);

    std::vector<UINT> order;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        // key() also queues the release, which is of no interest to the order being tested.
        if (m.message == WM_KEYUP)
            continue;
        order.push_back(m.message);
        if (m.message == WM_PAINT) {
            PAINTSTRUCT ps;
            // The loop does not dispatch, so the window has to be validated here. Otherwise
            // WM_PAINT would be returned again and again, and the timer, which ranks below it,
            // would never be reached.
            BeginPaint(m.hwnd, &ps);
            EndPaint(m.hwnd, &ps);
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

TEST_F(QueueTest, NoRemoveKeepsTheMessage) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    PostMessage(w, WM_USER, 1, 2);
    MSG m;
    // The first call must leave the message in the queue, the second takes the same one, and the
    // third shows that it was there once and not twice.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_EQ(m.wParam, 1u);
    EXPECT_EQ(m.lParam, 2);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, FiltersByWindowAndRange) {
    HWND a = make(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND b = make(WS_OVERLAPPED, {0, 0, 100, 100});
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);
    MSG m;
    // The window filter skips the older message for the first window, and the range filter then
    // picks WM_USER + 3 ahead of WM_USER + 1. What the filters passed over stays queued, so the
    // last call still finds WM_USER + 1.
    ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 3);
    EXPECT_FALSE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
}

TEST_F(QueueTest, EmptyQueuePresentsThenWaitsAtMostOneTick) {
    make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    // pump ends with a PeekMessage that finds nothing, and that call may wait as well. The
    // counters are therefore reset after it, so that they describe the single call below.
    host->waits = 0;
    host->waitTimeouts.clear();
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(host->waits, 1);
    ASSERT_EQ(host->waitTimeouts.size(), 1u);
    EXPECT_LE(host->waitTimeouts[0], 55u);
    EXPECT_GT(host->presents, 0);
}

TEST_F(QueueTest, WaitEndsEarlyForTheNextTimer) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    SetTimer(w, 1, 55, nullptr);
    host->clock += 40;
    host->waitTimeouts.clear();
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    ASSERT_FALSE(host->waitTimeouts.empty());
    // The timer runs for 55 ms and 40 have passed, so the wait may last no longer than the 15 that
    // remain.
    EXPECT_EQ(host->waitTimeouts[0], 15u);
}

TEST_F(QueueTest, WorkToDoNeverWaits) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    PostMessage(w, WM_USER, 0, 0);
    // Reset after the setup so that a wait during window creation could not be counted.
    host->waits = 0;
    MSG m;
    EXPECT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(host->waits, 0);
}

TEST_F(QueueTest, QuitEndsGetMessage) {
    PostQuitMessage(3);
    MSG m;
    // GetMessage returns FALSE for WM_QUIT and still fills in the message, whose wParam carries
    // the exit code given to PostQuitMessage.
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
}

// A loop that asks only for its own messages still sees the quit.
TEST_F(QueueTest, QuitComesWhateverTheRange) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    PostMessage(w, WM_USER + 3, 0, 0);
    PostQuitMessage(4);
    MSG m;
    // The posted message comes before the quit. WM_QUIT lies below WM_USER and so outside the
    // range, yet the next calls must return it: once without removing it, once removing it, and
    // then no more.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 3));
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_NOREMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 4u);
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(QueueTest, TranslateTurnsTypedKeysIntoCharacters) {
    HWND w = make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    // Keyboard messages go to the window with the focus, so without this the window's log would
    // not show the typed keys.
    SetFocus(w);
    clearLog();
    key('A', 0, 'a');
    // With Alt held the key arrives as WM_SYSKEYDOWN and its character as WM_SYSCHAR, so WM_CHAR
    // is expected for the first key alone.
    key('X', platform::ModAlt, 'x');
    pump();
    auto chars = messagesOf(w, WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('a'));
    auto sys = messagesOf(w, WM_SYSCHAR);
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_EQ(sys[0].wParam, static_cast<WPARAM>('x'));
    EXPECT_EQ(messagesOf(w, WM_SYSKEYDOWN).size(), 1u);
}

// A key with its modifiers, and the character message and code that it must produce.
struct Typed {
    int vk;
    unsigned mods;
    UINT msg;
    int ch;
};

class KeysWithoutCharacters : public QueueTest, public ::testing::WithParamInterface<Typed> {};

// A key the host sent without a character still types what the keyboard would.
TEST_P(KeysWithoutCharacters, LayoutGivesTheCharacter) {
    HWND w = make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    SetFocus(w);
    clearLog();
    // Without a third argument key() queues just the press and the release, so the character has
    // to be worked out from the key and its modifiers.
    key(GetParam().vk, GetParam().mods);
    pump();
    auto got = messagesOf(w, GetParam().msg);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(GetParam().ch));
}

// The control codes are what the keyboard gives for these keys: Ctrl+L, for example, is 'L' (76)
// less 64, which is 12. Alt+F must arrive as WM_SYSCHAR instead of WM_CHAR.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysWithoutCharacters,
    ::testing::Values(Typed{'Y', 0, WM_CHAR, 'y'}, Typed{'Y', platform::ModShift, WM_CHAR, 'Y'},
                      Typed{VK_RETURN, 0, WM_CHAR, 13}, Typed{VK_ESCAPE, 0, WM_CHAR, 27},
                      Typed{VK_BACK, 0, WM_CHAR, 8}, Typed{'1', platform::ModShift, WM_CHAR, '!'},
                      Typed{'L', platform::ModCtrl, WM_CHAR, 12}, Typed{VK_SPACE, 0, WM_CHAR, ' '},
                      Typed{'F', platform::ModAlt, WM_SYSCHAR, 'f'}),
    [](const ::testing::TestParamInfo<Typed>& i) {
        // Test names must be unique within the suite. The key code alone would not do, since 'Y'
        // appears both with and without Shift.
        return "Key" + std::to_string(i.param.vk) + "Mods" + std::to_string(i.param.mods);
    });

TEST_F(QueueTest, LateHostCharacterIsNotTypedTwice) {
    HWND w = make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    SetFocus(w);
    clearLog();
    // The press comes without a character, so pump already types one from the layout. The host's
    // own 'q' then arrives late and must not add a second WM_CHAR.
    key('Q');
    pump();
    platform::HostEvent c;
    c.type = platform::HostEventType::Char;
    c.ch = 'q';
    host->events.push_back(c);
    pump();
    EXPECT_EQ(messagesOf(w, WM_CHAR).size(), 1u);
}

// A loop that takes a key and does not translate it (a menu closing on Esc) has used it up:
// the character the host sent with the key must not reach the window afterwards.
TEST_F(QueueTest, KeyTakenUntranslatedTypesNothingLater) {
    HWND w = make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    SetFocus(w);
    clearLog();
    // Queues the press, the character 27 and the release in that order. The press is taken below
    // without TranslateMessage, so pump may deliver the release but must drop the character.
    key(VK_ESCAPE, 0, 27);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_KEYDOWN));
    pump();
    EXPECT_TRUE(messagesOf(w, WM_CHAR).empty());
    EXPECT_EQ(messagesOf(w, WM_KEYUP).size(), 1u);
}

TEST_F(QueueTest, KeyStateFollowsTheMessagesTaken) {
    HWND w = make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    SetFocus(w);
    // The event is queued by hand because key() would add the release too, and Shift has to stay
    // down for the checks below.
    platform::HostEvent down;
    down.type = platform::HostEventType::KeyDown;
    down.vk = VK_SHIFT;
    down.mods = platform::ModShift;
    host->events.push_back(down);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    // Both functions return a short whose sign bit means that the key is down. GetAsyncKeyState
    // follows the input as it arrives, GetKeyState follows the key messages the program has
    // removed, so the two differ until the PM_REMOVE call.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0); // not taken yet
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
}

TEST_F(QueueTest, MessageTimeAndPosition) {
    HWND w = make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 200});
    pump();
    host->clock = 5000;
    mouseMove(50, 60);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, w, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(GetMessageTime(), 5000);
    // The position is packed with x in the low word and y in the high word: 60 * 65536 + 50 =
    // 3932210.
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(50, 60)));
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 60);
}

} // namespace

namespace {

TEST_F(QueueTest, GetMessageWaitsUntilInputComes) {
    HWND w = make(WS_OVERLAPPED | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    SetFocus(w);
    host->waits = 0;
    host->advanceOnWait = true;
    // The key is supplied from inside the third wait, so GetMessage has to go on waiting through
    // the empty turns before it. If it returned early, the message checked below would not be the
    // 'Z'.
    host->onWait = [&](FakeHost& h) {
        if (h.waits == 3)
            key('Z', 0, 'z');
    };
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(m.wParam, static_cast<WPARAM>('Z'));
    EXPECT_GE(host->waits, 3);
}

TEST_F(QueueTest, TransparentWindowPassesTheMouseOn) {
    HWND below = make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND glass = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    messageHook() = [glass](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        // Returning false leaves the other messages to DefWindowProc, so just the hit test of the
        // upper window is changed.
        if (h != glass || msg != WM_NCHITTEST)
            return false;
        r = HTTRANSPARENT;
        return true;
    };
    clearLog();
    // The point lies inside both windows. The later one is on top and is asked first, and its
    // HTTRANSPARENT must hand the move to the window beneath.
    mouseMove(50, 50);
    pump();
    EXPECT_TRUE(messagesOf(glass, WM_MOUSEMOVE).empty());
    EXPECT_EQ(messagesOf(below, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(QueueTest, ThreadMessagesHaveNoWindow) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    PostMessage(w, WM_USER + 1, 0, 0);
    PostMessage(nullptr, WM_USER + 2, 0, 0);
    MSG m;
    // A window handle of -1 asks for messages posted with a null window. The older WM_USER + 1
    // belongs to a window and must be passed over.
    ASSERT_TRUE(PeekMessage(&m, reinterpret_cast<HWND>(std::intptr_t{-1}), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
    EXPECT_EQ(m.hwnd, nullptr);
}

} // namespace
