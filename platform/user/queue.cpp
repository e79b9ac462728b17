// The message queue: posted messages, then input, then WM_PAINT, then WM_TIMER, as Windows
// orders them. An empty queue presents the screen and waits for the host (at most one tick),
// so that polling loops stay idle on the processor.
#include "queue.h"

#include "caret.h"
#include "input.h"
#include "platform/tasks.h"
#include "timers.h"

#include "platform/host.h"
#include "platform/screen.h"

#include <algorithm>

namespace platform::wm {
namespace {

constexpr std::uint32_t tickMs = 55;
const HWND threadOnly = reinterpret_cast<HWND>(std::intptr_t{-1});

bool hwndPasses(HWND msgHwnd, HWND filter) {
    if (filter == nullptr)
        return true;
    if (filter == threadOnly)
        return msgHwnd == nullptr;
    return msgHwnd == filter;
}

bool rangePasses(UINT m, UINT lo, UINT hi) {
    return (lo == 0 && hi == 0) || (m >= lo && m <= hi);
}

void noteTaken(const MSG& m) {
    auto& s = state();
    s.messageTime = static_cast<LONG>(m.time);
    s.messagePos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
}

bool takePosted(MSG& out, HWND filter, UINT lo, UINT hi, bool remove) {
    auto& q = state().posted;
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!hwndPasses(it->msg.hwnd, filter) || !rangePasses(it->msg.message, lo, hi))
            continue;
        out = it->msg;
        if (remove)
            q.erase(it);
        return true;
    }
    return false;
}

bool takeInput(MSG& out, HWND filter, UINT lo, UINT hi, bool remove) {
    auto& q = state().input;
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!hwndPasses(it->msg.hwnd, filter) || !rangePasses(it->msg.message, lo, hi))
            continue;
        out = it->msg;
        if (remove) {
            InputMessage taken = std::move(*it);
            q.erase(it);
            inputTaken(taken);
        }
        return true;
    }
    return false;
}

void paintDesktop() {
    Window* d = state().desktop;
    if (d && (needsPaint(d) || d->ncDirty)) {
        d->ncDirty = false;
        send(d, WM_PAINT, 0, 0);
        if (needsPaint(d))
            validate(d, nullptr);
    }
}

// Depth first, parents before their children, top-level windows from the top of the z-order.
Window* findPaint(Window* w, HWND filter) {
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE))
            continue;
        if (c->ncDirty && !needsPaint(c)) {
            c->ncDirty = false;
            send(c, WM_NCPAINT, 1, 0);
            // The frame's painter may have changed the tree; walk it again from the top.
            return findPaint(state().desktop, filter);
        }
        if (needsPaint(c) && hwndPasses(c->hwnd, filter))
            return c;
        if (!(c->style & WS_MINIMIZE))
            if (Window* inner = findPaint(c, filter))
                return inner;
    }
    return nullptr;
}

bool takePaint(MSG& out, HWND filter, UINT lo, UINT hi) {
    if (!rangePasses(WM_PAINT, lo, hi))
        return false;
    paintDesktop();
    if (!state().desktop)
        return false;
    Window* w = findPaint(state().desktop, filter);
    if (!w)
        return false;
    out = MSG{w->hwnd, WM_PAINT, 0, 0, static_cast<DWORD>(now()), state().cursorPos};
    return true;
}

// WM_QUIT comes whatever range the program asks for, so that a filtered loop still ends.
bool takeQuit(MSG& out, bool remove) {
    auto& s = state();
    if (!s.quitPending)
        return false;
    out = MSG{nullptr,    WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, static_cast<DWORD>(now()),
              s.cursorPos};
    if (remove)
        s.quitPending = false;
    return true;
}

bool takeAny(MSG& out, HWND filter, UINT lo, UINT hi, bool remove) {
    if (takePosted(out, filter, lo, hi, remove))
        return true;
    if (takeQuit(out, remove))
        return true;
    if (takeInput(out, filter, lo, hi, remove))
        return true;
    if (takePaint(out, filter, lo, hi))
        return true;
    if (rangePasses(WM_TIMER, lo, hi) && takeDueTimer(filter, remove, out))
        return true;
    return false;
}

void present() {
    syncHostWindow();
    if (screen().hasDirty())
        host().present(screen().takeDirty());
}

std::uint32_t idleTimeout(HWND filter) {
    std::uint64_t t = now();
    std::uint64_t until = t + tickMs;
    if (auto due = nextTimerDue(filter))
        until = std::min(until, std::max(*due, t));
    std::uint64_t blink = 0;
    if (caretNextBlink(blink))
        until = std::min(until, std::max(blink, t));
    return static_cast<std::uint32_t>(until - t);
}

} // namespace

void acceptHostEvent(const HostEvent& e) {
    noteAsyncState(e);
    state().hostPending.push_back(e);
}

void pumpHost() {
    if (!hostInstalled())
        return;
    HostEvent e;
    while (host().pollEvent(e))
        acceptHostEvent(e);
    // Windows decides where input goes when the program takes it, not when it arrives.
    auto& s = state();
    while (s.input.empty() && !s.hostPending.empty()) {
        HostEvent next = s.hostPending.front();
        s.hostPending.pop_front();
        routeHostEvent(next);
        // The characters typed with a key travel with it: whoever takes the key without
        // translating it has them gone too.
        while (next.type == HostEventType::KeyDown && !s.hostPending.empty() &&
               s.hostPending.front().type == HostEventType::Char) {
            HostEvent ch = s.hostPending.front();
            s.hostPending.pop_front();
            routeHostEvent(ch);
        }
    }
}

void paintPending() {
    MSG m;
    for (int guard = 0; guard < 256 && takePaint(m, nullptr, 0, 0); ++guard) {
        send(m.hwnd, WM_PAINT, 0, 0);
        if (Window* w = findLive(m.hwnd); w && needsPaint(w))
            validate(w, nullptr);
    }
}

bool takeTrackingInput(MSG& out, std::uint32_t waitMs, bool paint) {
    auto take = [&]() {
        auto& q = state().input;
        if (q.empty())
            return false;
        InputMessage m = std::move(q.front());
        q.pop_front();
        inputTaken(m);
        out = m.msg;
        return true;
    };
    pumpHost();
    if (take())
        return true;
    if (paint)
        paintPending();
    present();
    HostEvent e;
    if (waitMs > 0 && host().waitEvent(e, waitMs))
        acceptHostEvent(e);
    pumpHost();
    return take();
}

void presentDirectDrawing() {
    constexpr std::uint64_t directPresentMs = 20;
    if (!hostInstalled() || !screen().hasDirty())
        return;
    auto& s = state();
    const std::uint64_t t = now();
    if (t - s.lastDirectPresent < directPresentMs)
        return;
    s.lastDirectPresent = t;
    present();
    HostEvent e;
    while (host().pollEvent(e))
        acceptHostEvent(e);
}

void purgeWindow(HWND hwnd) {
    auto& s = state();
    std::erase_if(s.posted, [hwnd](const PostedMessage& p) { return p.msg.hwnd == hwnd; });
    std::erase_if(s.input, [hwnd](const InputMessage& m) { return m.msg.hwnd == hwnd; });
}

LRESULT send(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!w || !w->proc)
        return 0;
    auto& s = state();
    ++s.sendDepth;
    LRESULT r = w->proc(w->hwnd, msg, wParam, lParam);
    --s.sendDepth;
    return r;
}

LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return send(find(hwnd), msg, wParam, lParam);
}

} // namespace platform::wm

using namespace platform;
using namespace platform::wm;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !findLive(hwnd))
        return FALSE;
    auto& s = state();
    s.posted.push_back(
        PostedMessage{MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(now()), s.cursorPos}});
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    return send(w, msg, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    auto& s = state();
    s.quitPending = true;
    s.quitCode = exitCode;
}

namespace {

bool ownTaskWindow(HWND hwnd) {
    Window* w = findLive(hwnd);
    while (w && w->parent && w->parent != state().desktop)
        w = w->parent;
    return w && w->ownTask;
}

// Takes the next message meant for the program. Another task's messages are taken and
// dispatched on the way, as that task's own loop would.
int& ownTaskDepth() {
    return state().ownTaskDepth;
}

bool takeForProgram(MSG& m, HWND filter, UINT lo, UINT hi, bool remove) {
    // A loop that the other task runs itself (its menus, its message boxes) sees everything.
    if (ownTaskDepth() > 0)
        return takeAny(m, filter, lo, hi, remove);
    for (int guard = 0; guard < 64; ++guard) {
        pumpHost();
        if (!takeAny(m, filter, lo, hi, remove))
            return false;
        if (!m.hwnd || !ownTaskWindow(m.hwnd))
            return true;
        if (!remove) {
            MSG again{};
            takeAny(again, filter, lo, hi, true);
            m = again;
        }
        noteTaken(m);
        ++ownTaskDepth();
        TranslateMessage(&m);
        DispatchMessage(&m);
        --ownTaskDepth();
    }
    return false;
}

} // namespace

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT flags) {
    if (!msg || !hostInstalled())
        return FALSE;
    bool remove = (flags & PM_REMOVE) != 0;
    caretTick();
    pumpHost();
    MSG m{};
    if (takeForProgram(m, hwnd, lo, hi, remove)) {
        *msg = m;
        noteTaken(m);
        return TRUE;
    }
    present();
    HostEvent e;
    if (host().waitEvent(e, idleTimeout(hwnd)))
        acceptHostEvent(e);
    pumpHost();
    caretTick();
    if (takeForProgram(m, hwnd, lo, hi, remove)) {
        *msg = m;
        noteTaken(m);
        return TRUE;
    }
    present();
    return FALSE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
    if (!msg)
        return -1;
    while (!PeekMessage(msg, hwnd, lo, hi, PM_REMOVE)) {
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
    MSG m;
    while (!PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg)
        return FALSE;
    UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_KEYUP && m != WM_SYSKEYUP)
        return FALSE;
    auto& s = state();
    bool isLast = msg->hwnd == s.lastKey.hwnd && msg->wParam == s.lastKey.wParam &&
                  msg->lParam == s.lastKey.lParam && msg->time == s.lastKey.time &&
                  msg->message == s.lastKey.message;
    if ((m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && isLast) {
        std::string chars;
        chars.swap(s.lastKeyChars);
        if (chars.empty()) {
            // The host typed nothing with this key (Enter, Esc, a letter with Alt, or a
            // driver's bare key press): the keyboard layout gives the character.
            int c = charForKey(static_cast<int>(msg->wParam), s.lastKeyMods,
                               (s.keys[VK_CAPITAL] & 0x01) != 0);
            if (c != 0) {
                chars.push_back(static_cast<char>(c));
                s.synthesizedChar = c;
            }
        }
        s.lastKey = MSG{};
        UINT charMsg = s.lastKeySys ? WM_SYSCHAR : WM_CHAR;
        // The characters come before anything posted later, as Windows puts them first.
        auto at = s.posted.begin();
        for (unsigned char c : chars) {
            at = s.posted.insert(
                at, PostedMessage{MSG{msg->hwnd, charMsg, c, msg->lParam, msg->time, msg->pt}});
            ++at;
        }
    }
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (msg->hwnd && !findLive(msg->hwnd))
            return 0;
        proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), static_cast<DWORD>(now()));
        return 0;
    }
    Window* w = findLive(msg->hwnd);
    if (!w)
        return 0;
    LRESULT r = send(w, msg->message, msg->wParam, msg->lParam);
    return r;
}

LONG GetMessageTime() {
    return state().messageTime;
}
DWORD GetMessagePos() {
    return state().messagePos;
}
// Only a message sent by another task counts, and this platform runs one.
BOOL InSendMessage() {
    return FALSE;
}

namespace platform {

void setOwnTask(HWND topLevel) {
    if (wm::Window* w = wm::findLive(topLevel))
        w->ownTask = true;
}

bool isOwnTask(HWND hwnd) {
    return ownTaskWindow(hwnd);
}

} // namespace platform
