/*
 * Turns host events into queued window messages and keeps two key tables that change at different
 * times. noteAsyncState updates asyncKeys as soon as the host reports an event, and has to run
 * before routeHostEvent, because mouse messages take their button flags from that table. Routing
 * picks a target window and appends to state().input. When a message is taken from that queue,
 * inputTaken brings the second table, keys, up to that message, so GetKeyState matches what the
 * program has read so far. Messages sent on the way can destroy windows, so handles are looked up
 * again afterwards.
 */
#include "input.h"
#include "queue.h"

#include "platform/host.h"

#include <algorithm>
#include <cstdlib>

namespace platform::wm {
namespace {

// High bit of a key's byte: the key is held. Bit 0 is the toggle state.
constexpr BYTE down = 0x80;

// True while the last thing routed was a key press, so that routeChar may attach a character to
// it. Mouse, wheel, task-switch and quit events clear it.
bool& lastRoutedKeyDown() {
    static bool value = false;
    return value;
}

// Buttons come from the asynchronous table, Shift and Ctrl from the event's own modifiers.
WPARAM mouseKeys(unsigned mods) {
    auto& k = state().asyncKeys;
    WPARAM mk = 0;
    if (k[VK_LBUTTON] & down)
        mk |= MK_LBUTTON;
    if (k[VK_RBUTTON] & down)
        mk |= MK_RBUTTON;
    if (k[VK_MBUTTON] & down)
        mk |= MK_MBUTTON;
    if (mods & ModShift)
        mk |= MK_SHIFT;
    if (mods & ModCtrl)
        mk |= MK_CONTROL;
    return mk;
}

// Overwrites the held bits with what the event says, which also corrects a modifier whose press or
// release was not reported. The toggle bits stay as they are.
void noteModifiers(std::array<BYTE, 256>& keys, unsigned mods) {
    keys[VK_SHIFT] = (mods & ModShift) ? (keys[VK_SHIFT] | down) : (keys[VK_SHIFT] & ~down);
    keys[VK_CONTROL] = (mods & ModCtrl) ? (keys[VK_CONTROL] | down) : (keys[VK_CONTROL] & ~down);
    keys[VK_MENU] = (mods & ModAlt) ? (keys[VK_MENU] | down) : (keys[VK_MENU] & ~down);
}

void setKey(std::array<BYTE, 256>& keys, int vk, bool isDown) {
    if (vk <= 0 || vk > 255)
        return;
    auto i = static_cast<std::size_t>(vk);
    if (isDown) {
        // Auto-repeat arrives with the key already held and must not toggle again. From 0x00 a
        // press gives 0x81, the release 0x01, the next press 0x80 and its release 0x00.
        if (!(keys[i] & down))
            keys[i] ^= 0x01; // toggles on each press
        keys[i] |= down;
    } else {
        keys[i] &= static_cast<BYTE>(~down);
    }
}

// The deepest visible window under the point; HTTRANSPARENT passes the point on to the
// window below.
Window* hitWindow(Window* parent, POINT pt, int& hit) {
    // WM_NCHITTEST runs window procedures, which may destroy windows or change the children list.
    // The loop therefore walks a copy of the handles and looks each one up when its turn comes.
    std::vector<HWND> kids;
    for (Window* c : parent->children)
        kids.push_back(c->hwnd);
    for (HWND h : kids) {
        Window* c = findLive(h);
        if (!c || !(c->style & WS_VISIBLE) || !rectContains(windowScreenRect(c), pt.x, pt.y))
            continue;
        // Children are asked before their parent. A minimized or disabled window has its children
        // skipped but is still asked itself.
        if (!(c->style & (WS_MINIMIZE | WS_DISABLED)) &&
            rectContains(clientScreenRect(c), pt.x, pt.y)) {
            if (Window* inner = hitWindow(c, pt, hit))
                return inner;
        }
        // The recursion may have sent messages, so c may be gone by now.
        c = findLive(h);
        if (!c)
            continue;
        // A window that is then passed over leaves its answer in hit, so the value counts just
        // when a window is returned; routeMouse sets its own for the desktop.
        hit = static_cast<int>(send(c, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
        if (hit == HTTRANSPARENT)
            continue;
        if (!findLive(h))
            continue;
        return c;
    }
    return nullptr;
}

// Host buttons: 2 is the right one, 3 the middle one, any other number the left one. buttonVk must
// use the same numbering.
UINT buttonMessage(int button, bool isDown) {
    switch (button) {
    case 2:
        return isDown ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case 3:
        return isDown ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return isDown ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

int buttonVk(int button) {
    return button == 2 ? VK_RBUTTON : button == 3 ? VK_MBUTTON : VK_LBUTTON;
}

// The modifiers travel with the message, so inputTaken can restore them as they were at the time
// of the event, however late the message is read.
void queueInput(const MSG& m, unsigned mods) {
    InputMessage im;
    im.msg = m;
    im.mods = mods;
    state().input.push_back(std::move(im));
}

// A button going down in a child window is told to its parents, up to the top-level window,
// unless a window on the way asked not to be (WS_EX_NOPARENTNOTIFY).
void notifyParents(HWND child, UINT buttonMsg, POINT pt) {
    for (Window* w = findLive(child); w && (w->style & WS_CHILD) && w->parent;) {
        if (w->exStyle & WS_EX_NOPARENTNOTIFY)
            return;
        Window* p = w->parent;
        if (isDesktop(p))
            return;
        // The handler may destroy the parent, so its handle is kept and looked up again before the
        // climb goes on from there.
        HWND ph = p->hwnd;
        POINT o = clientOrigin(p);
        send(p, WM_PARENTNOTIFY, buttonMsg, MAKELPARAM(pt.x - o.x, pt.y - o.y));
        w = findLive(ph);
    }
}

DWORD eventTime(const HostEvent& e) {
    return static_cast<DWORD>(e.time.value_or(now()));
}

// clientMsg is the client-area message; the non-client one is 0x160 lower.
void routeMouse(UINT clientMsg, unsigned mods, DWORD time) {
    auto& s = state();
    POINT pt = s.cursorPos;
    WPARAM mk = mouseKeys(mods);
    // The capture window gets the message without hit test, activation, WM_SETCURSOR or
    // double-click check. Its client coordinates may be negative: a cursor at x 80 with the origin
    // at 100 gives -20.
    if (Window* cap = findLive(s.capture)) {
        POINT o = clientOrigin(cap);
        queueInput(MSG{cap->hwnd, clientMsg, mk, MAKELPARAM(pt.x - o.x, pt.y - o.y), time, pt},
                   mods);
        return;
    }
    int hit = HTNOWHERE;
    Window* target = hitWindow(s.desktop, pt, hit);
    if (!target) {
        // Over the bare desktop: it gets the message, so a drag that passes over it is seen
        // whole by a tracking loop.
        target = s.desktop;
        hit = HTCLIENT;
    }
    bool isDown =
        clientMsg == WM_LBUTTONDOWN || clientMsg == WM_RBUTTONDOWN || clientMsg == WM_MBUTTONDOWN;
    // No WM_SETCURSOR goes out for such a target, so the arrow is set here and the event is
    // dropped.
    if (!enabledChain(target)) {
        setArrowCursor();
        return;
    }
    // Each message sent below may destroy the target. The handle survives that, the pointer does
    // not, hence the repeated findLive calls.
    HWND h = target->hwnd;
    if (isDown) {
        Window* top = topLevelOf(target);
        if (top && top->hwnd != s.active) {
            HWND topH = top->hwnd;
            auto ma =
                static_cast<int>(send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topH),
                                      MAKELPARAM(hit, clientMsg)));
            // An answer of 0 counts as MA_ACTIVATE. Activation happens here, before the press is
            // queued, so the window is already active when it reads the click.
            if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0)
                if (Window* t = findLive(topH))
                    setActive(t, WA_CLICKACTIVE);
            // The "eat" answers end the routing: the press is not queued, whether or not the
            // window was activated.
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT)
                return;
        }
    }
    target = findLive(h);
    if (!target)
        return;
    send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(hit, clientMsg));
    target = findLive(h);
    if (!target)
        return;
    if (isDown)
        notifyParents(h, clientMsg, pt);
    if (!(target = findLive(h)))
        return;
    bool client = hit == HTCLIENT;
    // For example WM_LBUTTONDOWN 0x201 becomes WM_NCLBUTTONDOWN 0xA1.
    UINT msg = client ? clientMsg : clientMsg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
    if (isDown) {
        // In the client area the class must ask for double clicks with CS_DBLCLKS; on the frame
        // they come for every class.
        bool dblClass = !client || (target->cls && (target->cls->style & CS_DBLCLKS));
        // The second press must be the same message for the same window, in time and within half
        // the double-click box on either side. The unsigned subtraction stays right when the clock
        // wraps: 0x10 - 0xFFFFFFF0 is 32.
        bool again = s.lastDownMsg == msg && s.lastDownHwnd == h &&
                     time - s.lastDownTime <= GetDoubleClickTime() &&
                     std::abs(pt.x - s.lastDownPos.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                     std::abs(pt.y - s.lastDownPos.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (again && dblClass) {
            msg += 2; // ...DOWN -> ...DBLCLK
            // Forgetting the press makes a third quick click a plain press, not a second double
            // click.
            s.lastDownMsg = 0;
        } else {
            s.lastDownMsg = msg;
            s.lastDownHwnd = h;
            s.lastDownTime = time;
            s.lastDownPos = pt;
        }
    }
    // Client messages carry key flags and client coordinates; non-client ones carry the hit code
    // and screen coordinates.
    if (client) {
        POINT o = clientOrigin(target);
        queueInput(MSG{h, msg, mk, MAKELPARAM(pt.x - o.x, pt.y - o.y), time, pt}, mods);
    } else {
        queueInput(MSG{h, msg, static_cast<WPARAM>(hit), MAKELPARAM(pt.x, pt.y), time, pt}, mods);
    }
}

void routeKey(const HostEvent& e, bool isDown) {
    auto& s = state();
    // A new press drops the character noted for the previous key, so that it cannot swallow this
    // key's own.
    if (isDown)
        s.synthesizedChar = 0;
    // Ctrl+Alt together does not count as Alt, so such keys arrive as ordinary ones. F10 is a
    // system key even without Alt.
    bool alt = (e.mods & ModAlt) && !(e.mods & ModCtrl);
    bool sys = alt || e.vk == VK_F10 || (e.vk == VK_MENU && !(e.mods & ModCtrl));
    Window* target = findLive(s.focus);
    // With no focus window the active window gets the key, as a system key.
    if (!target) {
        target = findLive(s.active);
        sys = true;
    }
    if (!target || !enabledChain(target))
        return;
    UINT msg = sys ? (isDown ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (isDown ? WM_KEYDOWN : WM_KEYUP);
    // Bit layout of lParam: repeat count 1 in the low word, bit 29 for Alt, bit 30 for a key that
    // was already down, bit 31 for a release. A plain release gives 0xC0000001.
    DWORD bits = 1;
    if (alt)
        bits |= 1u << 29;
    if (isDown && e.repeat)
        bits |= 1u << 30;
    if (!isDown)
        bits |= (1u << 30) | (1u << 31);
    queueInput(MSG{target->hwnd, msg, static_cast<WPARAM>(e.vk), static_cast<LPARAM>(bits),
                   eventTime(e), s.cursorPos},
               e.mods);
    lastRoutedKeyDown() = isDown;
}

void routeChar(const HostEvent& e) {
    auto& s = state();
    if (e.ch <= 0 || e.ch > 255)
        return;
    auto& q = s.input;
    // While its key press is still the last queued message, the character rides along in chars,
    // and inputTaken hands it on through lastKeyChars. Otherwise it is queued as a message of its
    // own below.
    if (lastRoutedKeyDown() && !q.empty() &&
        (q.back().msg.message == WM_KEYDOWN || q.back().msg.message == WM_SYSKEYDOWN)) {
        q.back().chars.push_back(static_cast<char>(e.ch));
        return;
    }
    if (s.synthesizedChar != 0) {
        // TranslateMessage already typed it for the key that came before.
        bool same = s.synthesizedChar == e.ch;
        // The note is good for one character. A different one from the host is still queued.
        s.synthesizedChar = 0;
        if (same)
            return;
    }
    Window* target = findLive(s.focus);
    bool sys = (e.mods & ModAlt) != 0;
    if (!target) {
        target = findLive(s.active);
        sys = true;
    }
    if (!target || !enabledChain(target))
        return;
    queueInput(MSG{target->hwnd, sys ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(e.ch),
                   sys ? LPARAM{1 << 29} | 1 : 1, eventTime(e), s.cursorPos},
               e.mods);
}

void clampCursor(POINT& p) {
    auto& s = state();
    // Right and bottom are exclusive, so a width of 640 allows x up to 639. The std::max keeps the
    // upper bound from falling below the lower one for an empty clip rectangle, which std::clamp
    // does not allow.
    RECT lim = s.clipCursor ? s.cursorClip : RECT{0, 0, screenWidth(), screenHeight()};
    p.x = std::clamp(p.x, lim.left, std::max(lim.left, lim.right - 1));
    p.y = std::clamp(p.y, lim.top, std::max(lim.top, lim.bottom - 1));
}

} // namespace

void noteAsyncState(const HostEvent& e) {
    auto& k = state().asyncKeys;
    switch (e.type) {
    case HostEventType::KeyDown:
    case HostEventType::KeyUp:
        // The key is set before the modifiers, so for Shift, Ctrl and Alt themselves the event's
        // modifier flags have the last word.
        setKey(k, e.vk, e.type == HostEventType::KeyDown);
        noteModifiers(k, e.mods);
        break;
    case HostEventType::ButtonDown:
    case HostEventType::ButtonUp:
        setKey(k, buttonVk(e.button), e.type == HostEventType::ButtonDown);
        noteModifiers(k, e.mods);
        break;
    case HostEventType::MouseMove:
        noteModifiers(k, e.mods);
        break;
    default:
        break;
    }
}

void routeHostEvent(const HostEvent& e) {
    auto& s = state();
    if (!s.desktop)
        return;
    switch (e.type) {
    case HostEventType::MouseMove:
    case HostEventType::ButtonDown:
    case HostEventType::ButtonUp: {
        POINT p{e.x, e.y};
        clampCursor(p);
        // routeMouse reads the position from the state, so it must be stored first, already
        // clamped.
        s.cursorPos = p;
        lastRoutedKeyDown() = false;
        if (e.type == HostEventType::MouseMove) {
            routeMouse(WM_MOUSEMOVE, e.mods, eventTime(e));
        } else {
            bool isDown = e.type == HostEventType::ButtonDown;
            routeMouse(buttonMessage(e.button, isDown), e.mods, eventTime(e));
        }
        break;
    }
    case HostEventType::Wheel: {
        lastRoutedKeyDown() = false;
        // The wheel follows the keyboard focus, not the window under the cursor.
        Window* target = findLive(s.focus);
        if (!target)
            target = findLive(s.active);
        if (!target)
            break;
        // One notch is 120, kept as a signed value in the high word: -1 notch becomes -120, or
        // 0xFF88. The position in lParam is in screen coordinates.
        WPARAM wp = (mouseKeys(e.mods) & 0xFFFF) |
                    (static_cast<WPARAM>(static_cast<WORD>(e.wheel * 120)) << 16);
        queueInput(MSG{target->hwnd, WM_MOUSEWHEEL, wp, MAKELPARAM(s.cursorPos.x, s.cursorPos.y),
                       eventTime(e), s.cursorPos},
                   e.mods);
        break;
    }
    case HostEventType::KeyDown:
        if (e.vk == VK_TAB && (e.mods & ModAlt) && !(e.mods & ModCtrl)) {
            // The system's key: no window sees it, and the Alt release opens no menu.
            s.altAlone = false;
            s.taskSwitchKey = true;
            lastRoutedKeyDown() = false;
            switchTask((e.mods & ModShift) != 0);
            break;
        }
        routeKey(e, true);
        break;
    case HostEventType::KeyUp:
        // The release of a Tab that switched tasks is swallowed too, even if Alt was let go first.
        if (e.vk == VK_TAB && s.taskSwitchKey) {
            s.taskSwitchKey = false;
            break;
        }
        routeKey(e, false);
        break;
    case HostEventType::Char:
        routeChar(e);
        break;
    case HostEventType::Quit: {
        lastRoutedKeyDown() = false;
        // The active window is asked to close or, without one, the first visible top-level window.
        // WM_CLOSE is posted, so the window decides when it reads it.
        HWND target = s.active;
        if (!findLive(target)) {
            target = nullptr;
            for (Window* w : s.desktop->children)
                if (w->style & WS_VISIBLE) {
                    target = w->hwnd;
                    break;
                }
        }
        if (target)
            PostMessage(target, WM_CLOSE, 0, 0);
        break;
    }
    }
}

void inputTaken(const InputMessage& m) {
    traceInputTaken(m);
    auto& s = state();
    UINT msg = m.msg.message;
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) {
        bool isDown = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        // Character messages lie in the same range but hold a character in wParam, not a key code,
        // so they update just the modifiers.
        if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP)
            setKey(s.keys, static_cast<int>(m.msg.wParam), isDown);
        noteModifiers(s.keys, m.mods);
        // Keeps the press with the characters and modifiers that came with it, since the queue
        // entry is gone once taken.
        if (isDown) {
            s.lastKey = m.msg;
            s.lastKeyChars = m.chars;
            s.lastKeyMods = m.mods;
            s.lastKeySys = msg == WM_SYSKEYDOWN;
        }
        return;
    }
    bool mouse = (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
                 (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
    if (!mouse)
        return;
    auto track = [&](int vk, bool isDown) { setKey(s.keys, vk, isDown); };
    switch (msg) {
    // A double click replaces the second press, so it has to mark the button as held as well.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        track(VK_LBUTTON, true);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        track(VK_LBUTTON, false);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        track(VK_RBUTTON, true);
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        track(VK_RBUTTON, false);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        track(VK_MBUTTON, true);
        break;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
        track(VK_MBUTTON, false);
        break;
    default:
        break;
    }
    noteModifiers(s.keys, m.mods);
}

int charForKey(int vk, unsigned mods, bool capsLock) {
    bool shift = (mods & ModShift) != 0;
    // Ctrl together with Alt is not treated as Ctrl and makes no control character.
    bool ctrl = (mods & ModCtrl) && !(mods & ModAlt);
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl+A gives 1 and Ctrl+Z gives 26, whatever Shift and Caps Lock say.
        if (ctrl)
            return vk - 'A' + 1;
        // Shift and Caps Lock cancel each other, so both together give a small letter.
        return (shift != capsLock) ? vk : vk - 'A' + 'a';
    }
    if (ctrl) {
        switch (vk) {
        case VK_RETURN:
            return 10;
        case VK_BACK:
            return 127;
        case VK_ESCAPE:
            return 27;
        default:
            return 0;
        }
    }
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return '0' + (vk - VK_NUMPAD0);
    struct Pair {
        int vk;
        char plain;
        char shifted;
    };
    static constexpr Pair keys[] = {
        {VK_SPACE, ' ', ' '},     {VK_RETURN, '\r', '\r'},  {VK_BACK, 8, 8},
        {VK_TAB, 9, 9},           {VK_ESCAPE, 27, 27},      {VK_MULTIPLY, '*', '*'},
        {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
        {VK_DIVIDE, '/', '/'},    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},
        {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'},
        {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
        {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
    };
    for (const Pair& p : keys)
        if (p.vk == vk)
            return shift ? p.shifted : p.plain;
    return 0;
}

void synthesizeMouseMove(POINT p) {
    HostEvent e;
    e.type = HostEventType::MouseMove;
    e.x = p.x;
    e.y = p.y;
    // Same order as for a real event: the asynchronous state first, then the routing.
    noteAsyncState(e);
    routeHostEvent(e);
}

} // namespace platform::wm

using namespace platform::wm;

short GetKeyState(int vk) {
    if (vk <= 0 || vk > 255)
        return 0;
    BYTE k = state().keys[static_cast<std::size_t>(vk)];
    // A held key gives a negative value, and bit 0 is the toggle: 0xFF80 is held, 0xFF81 held and
    // toggled, 1 toggled but up.
    return static_cast<short>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

short GetAsyncKeyState(int vk) {
    if (vk <= 0 || vk > 255)
        return 0;
    // The state the host has now: what it reported meanwhile is taken in (and queued).
    pumpHost();
    BYTE k = state().asyncKeys[static_cast<std::size_t>(vk)];
    // Reports just whether the key is held, without the toggle bit.
    return static_cast<short>((k & 0x80) ? 0x8000 : 0);
}

UINT GetDoubleClickTime() {
    return 500;
}
