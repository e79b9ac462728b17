/*
 * Starts the platform on a fake host for a test, and gives it the means to feed input and examine
 * the result. Input helpers append events to the host's list, pump turns them into dispatched
 * messages, and recordingProc logs what reaches windows of the recording class. The log and the
 * hook are single objects shared by the whole process, so a test that counts messages clears the
 * log at the point where its own part begins.
 */
#include "user_fixture.h"

#include "platform/lifecycle.h"
#include "platform/screen.h"

namespace usertest {

std::vector<Logged>& messageLog() {
    static std::vector<Logged> log;
    return log;
}

std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>& messageHook() {
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> hook;
    return hook;
}

LRESULT recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Logged before the hook is asked, so messages that a test answers itself appear in the log
    // too.
    messageLog().push_back({hwnd, msg, wParam, lParam});
    LRESULT answer = 0;
    if (messageHook() && messageHook()(hwnd, msg, wParam, lParam, answer))
        return answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void UserTest::SetUp() {
    auto h = std::make_unique<FakeHost>();
    // The platform takes ownership of the host in the next line and leaves h empty, so the plain
    // pointer used by the tests has to be fetched first.
    host = h.get();
    platform::setHost(std::move(h));
    platform::screen().create(640, 480);
    platform::gdiStartup();
    platform::userStartup();
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = recordingProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = recordingClass;
    wc.cbWndExtra = 8;
    // Comes last because window classes need USER running. A failure stops the set-up here instead
    // of showing up later as windows that cannot be created.
    ASSERT_NE(RegisterClass(&wc), 0);
}

HWND UserTest::make(DWORD style, RECT r, HWND parent, int id, DWORD exStyle, const char* text) {
    // The rectangle gives edges while CreateWindowEx wants a size: {200, 0, 300, 100} becomes 100
    // x 100 at (200, 0). For a child window the menu parameter carries its id; the default 0 means
    // no menu.
    return CreateWindowEx(
        exStyle, recordingClass, text, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
        parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
}

int UserTest::pump(int limit) {
    MSG m;
    int n = 0;
    // The limit ends the loop even if a window never validates and WM_PAINT keeps coming.
    // PeekMessage also returns true for WM_QUIT, so a quit does not stop it.
    while (n < limit && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++n;
    }
    return n;
}

namespace {

platform::HostEvent mouse(platform::HostEventType t, int x, int y, int button, unsigned mods) {
    platform::HostEvent e;
    e.type = t;
    e.x = x;
    e.y = y;
    e.button = button;
    e.mods = mods;
    return e;
}

} // namespace

void UserTest::mouseMove(int x, int y, unsigned mods) {
    host->events.push_back(mouse(platform::HostEventType::MouseMove, x, y, 0, mods));
}

void UserTest::buttonDown(int x, int y, int button, unsigned mods) {
    host->events.push_back(mouse(platform::HostEventType::ButtonDown, x, y, button, mods));
}

void UserTest::buttonUp(int x, int y, int button, unsigned mods) {
    host->events.push_back(mouse(platform::HostEventType::ButtonUp, x, y, button, mods));
}

// Queues press, optional character and release in the order a host sends them. A ch of 0 means
// that no character event is sent.
void UserTest::key(int vk, unsigned mods, int ch) {
    platform::HostEvent e;
    e.type = platform::HostEventType::KeyDown;
    e.vk = vk;
    e.mods = mods;
    host->events.push_back(e);
    if (ch) {
        platform::HostEvent c;
        c.type = platform::HostEventType::Char;
        c.ch = ch;
        c.mods = mods;
        host->events.push_back(c);
    }
    // The press was copied into the list, so the same object can be turned into the release.
    e.type = platform::HostEventType::KeyUp;
    host->events.push_back(e);
}

std::vector<Logged> UserTest::messagesOf(HWND hwnd, UINT msg) const {
    std::vector<Logged> out;
    for (const Logged& l : messageLog())
        if ((hwnd == nullptr || l.hwnd == hwnd) && l.msg == msg)
            out.push_back(l);
    return out;
}

std::vector<UINT> UserTest::sequence(HWND hwnd) const {
    std::vector<UINT> out;
    for (const Logged& l : messageLog())
        if (l.hwnd == hwnd)
            out.push_back(l.msg);
    return out;
}

void UserTest::clearLog() {
    messageLog().clear();
}

} // namespace usertest
