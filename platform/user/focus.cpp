// Activation (one top-level window is active and shows the active caption), the keyboard
// focus (a window of the active window's family) and the mouse capture.
#include "caret.h"
#include "frame/nonclient.h"
#include "queue.h"
#include "timers.h"
#include "wm.h"

#include <vector>

namespace platform::wm {
namespace {

bool canActivate(const Window* w) {
    return w && !w->destroying && isTopLevel(w) && (w->style & WS_VISIBLE) &&
           !(w->style & WS_DISABLED);
}

} // namespace

void setActive(Window* w, int how) {
    auto& s = state();
    HWND newH = w ? w->hwnd : nullptr;
    HWND oldH = s.active;
    if (newH == oldH)
        return;
    if (Window* old = findLive(oldH)) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        if (Window* o = findLive(oldH))
            send(o, WM_ACTIVATE, MAKELPARAM(WA_INACTIVE, (o->style & WS_MINIMIZE) ? 1 : 0),
                 reinterpret_cast<LPARAM>(newH));
        // The focus does not stay behind in a window that is no longer active.
        if (Window* f = findLive(s.focus);
            f && findLive(oldH) && (f->hwnd == oldH || isAncestor(find(oldH), f)))
            setFocusTo(nullptr);
    }
    s.active = nullptr;
    Window* nw = findLive(newH);
    if (!nw)
        return;
    s.active = newH;
    SetWindowPos(newH, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if ((nw = findLive(newH)) != nullptr)
        send(nw, WM_NCACTIVATE, TRUE, 0);
    if ((nw = findLive(newH)) != nullptr)
        send(nw, WM_ACTIVATE, MAKELPARAM(how, (nw->style & WS_MINIMIZE) ? 1 : 0),
             reinterpret_cast<LPARAM>(oldH));
}

bool switchTask(bool backward) {
    auto& s = state();
    // Minimised windows are in the order too: with no taskbar, this is the way back to one.
    std::vector<Window*> tasks;
    for (Window* c : s.desktop->children)
        if (canActivate(c) && !c->owner)
            tasks.push_back(c);
    if (tasks.empty())
        return false;
    // The active window's task is the window that owns it (a set owner may loop: bounded).
    Window* active = findLive(s.active);
    for (std::size_t hops = s.desktop->children.size(); active && active->owner && hops > 0; --hops)
        active = active->owner;
    const auto n = static_cast<std::ptrdiff_t>(tasks.size());
    std::ptrdiff_t next = backward ? n - 1 : 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        Window* t = tasks[static_cast<std::size_t>(i)];
        if (active && (t == active || isAncestor(t, active)))
            next = backward ? (i + n - 1) % n : (i + 1) % n;
    }
    Window* chosen = tasks[static_cast<std::size_t>(next)];
    if (chosen == active && !(chosen->style & WS_MINIMIZE))
        return false;
    const HWND h = chosen->hwnd;
    // Restored as it was (maximised again, its owned windows back), and activated.
    if (chosen->style & WS_MINIMIZE)
        ShowWindow(h, SW_RESTORE);
    if (Window* back = findLive(h); back && s.active != h)
        setActive(back, WA_ACTIVE);
    return true;
}

void activateAnother(Window* leaving) {
    auto& s = state();
    if (!leaving || s.active != leaving->hwnd)
        return;
    // The owner first, then the highest other window that can take it.
    Window* next = nullptr;
    if (leaving->owner && canActivate(leaving->owner) && leaving->owner != leaving)
        next = leaving->owner;
    if (!next)
        for (Window* c : s.desktop->children)
            if (c != leaving && canActivate(c) && !(c->style & WS_MINIMIZE) &&
                !isAncestor(leaving, c)) {
                next = c;
                break;
            }
    if (next) {
        setActive(next, WA_ACTIVE);
    } else {
        if (Window* old = findLive(s.active)) {
            send(old, WM_NCACTIVATE, FALSE, 0);
            if (findLive(leaving->hwnd))
                send(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
        }
        s.active = nullptr;
        setFocusTo(nullptr);
    }
}

void setFocusTo(HWND hwnd) {
    auto& s = state();
    HWND old = s.focus;
    if (old == hwnd)
        return;
    s.focus = hwnd;
    if (Window* o = findLive(old))
        send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // A window destroyed or refocused meanwhile ends this change.
    if (s.focus != hwnd)
        return;
    if (Window* n = findLive(hwnd))
        send(n, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void forgetWindow(Window* w) {
    auto& s = state();
    HWND h = w->hwnd;
    if (s.capture == h)
        s.capture = nullptr;
    if (s.focus == h)
        s.focus = nullptr;
    if (s.active == h)
        s.active = nullptr;
    if (s.lastDownHwnd == h)
        s.lastDownHwnd = nullptr;
    caretWindowGone(h);
    killWindowTimers(h);
    purgeWindow(h);
}

} // namespace platform::wm

using namespace platform::wm;

HWND SetFocus(HWND hwnd) {
    auto& s = state();
    HWND old = s.focus;
    if (!hwnd) {
        setFocusTo(nullptr);
        return findLive(old) ? old : nullptr;
    }
    Window* w = findLive(hwnd);
    if (!w || isDesktop(w) || !enabledChain(w))
        return nullptr;
    if (old == hwnd)
        return old;
    Window* top = isTopLevel(w) ? w : topLevelOf(w);
    if (top && top->hwnd != s.active) {
        setActive(top, WA_ACTIVE);
        if (!findLive(hwnd))
            return nullptr;
    }
    old = s.focus;
    setFocusTo(hwnd);
    return findLive(old) ? old : nullptr;
}

HWND GetFocus() {
    return findLive(state().focus) ? state().focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    auto& s = state();
    HWND old = s.active;
    Window* w = findLive(hwnd);
    if (!w)
        return nullptr;
    Window* top = isTopLevel(w) ? w : topLevelOf(w);
    if (!top || (top->style & WS_DISABLED))
        return nullptr;
    setActive(top, WA_ACTIVE);
    return findLive(old) ? old : nullptr;
}

HWND GetActiveWindow() {
    return findLive(state().active) ? state().active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd) {
    auto& s = state();
    HWND old = findLive(s.capture) ? s.capture : nullptr;
    if (hwnd && !findLive(hwnd))
        return nullptr;
    s.capture = hwnd;
    return old;
}

BOOL ReleaseCapture() {
    state().capture = nullptr;
    return TRUE;
}

HWND GetCapture() {
    return findLive(state().capture) ? state().capture : nullptr;
}
