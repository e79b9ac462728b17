// Moving, sizing, z-order, showing, minimising and maximising.
#include "frame/nonclient.h"
#include "wm.h"

#include <algorithm>

namespace platform::wm {
namespace {

void raiseOwned(Window* owner) {
    auto& tops = state().desktop->children;
    std::vector<Window*> owned;
    for (Window* c : tops)
        if (c->owner == owner && (c->style & WS_VISIBLE))
            owned.push_back(c);
    // Keep their order among themselves: insert the lowest first.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        unlink(*it);
        linkAtTop(*it);
        raiseOwned(*it);
    }
}

bool reorder(Window* w, HWND after) {
    auto& list = w->parent->children;
    auto before = list;
    if (after == HWND_TOPMOST) {
        if (isTopLevel(w))
            w->exStyle |= WS_EX_TOPMOST;
        after = HWND_TOP;
    } else if (after == HWND_NOTOPMOST) {
        w->exStyle &= ~WS_EX_TOPMOST;
        after = HWND_TOP;
    }
    unlink(w);
    if (after == HWND_TOP) {
        linkAtTop(w);
    } else if (after == HWND_BOTTOM) {
        linkAtBottom(w);
    } else {
        Window* a = findLive(after);
        auto it = a ? std::find(list.begin(), list.end(), a) : list.end();
        if (it == list.end())
            linkAtTop(w);
        else
            list.insert(it + 1, w);
    }
    if (after == HWND_TOP && isTopLevel(w))
        raiseOwned(w);
    return before != list;
}

} // namespace

MINMAXINFO askMinMax(Window* w) {
    Window* p = w->parent;
    int pw = p->client.right - p->client.left;
    int ph = p->client.bottom - p->client.top;
    NcLayout l = ncLayoutFor(w, (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE, w->exStyle, 100, 100);
    int f = l.frame;
    MINMAXINFO mmi{};
    mmi.ptMaxSize = {pw + 2 * f, ph + 2 * f};
    mmi.ptMaxPosition = {-f, -f};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

namespace {

RECT maximizedRect(Window* w) {
    MINMAXINFO mmi = askMinMax(w);
    return {mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
            mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

void place(HWND hwnd, const RECT& r, UINT extra) {
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | extra);
}

// A minimised window has no focus, and one activated while minimised (a click on its bar)
// gets no WM_ACTIVATE when it comes back: it takes the focus itself, or its keys go nowhere.
void focusIfActive(HWND hwnd) {
    Window* w = findLive(hwnd);
    if (!w || state().active != hwnd || (w->style & WS_MINIMIZE))
        return;
    Window* f = findLive(state().focus);
    if (!f || (f != w && !isAncestor(w, f)))
        SetFocus(hwnd);
}

void minimize(HWND hwnd, bool activate) {
    Window* w = findLive(hwnd);
    if (!w || (w->style & WS_MINIMIZE))
        return;
    hideOwnedWindows(w);
    if (!(w = findLive(hwnd)))
        return;
    w->restoreMaximized = (w->style & WS_MAXIMIZE) != 0;
    if (!(w->style & WS_MAXIMIZE)) {
        w->normalRect = w->rect;
        w->hasNormalRect = true;
    }
    w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
    auto& s = state();
    if (Window* f = find(s.focus); f && isAncestor(w, f))
        setFocusTo(nullptr);
    place(hwnd, iconicRect(w), SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
    if (!activate)
        if (Window* again = findLive(hwnd))
            activateAnother(again);
}

void maximize(HWND hwnd) {
    Window* w = findLive(hwnd);
    if (!w)
        return;
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        w->normalRect = w->rect;
        w->hasNormalRect = true;
    }
    const bool wasMinimized = (w->style & WS_MINIMIZE) != 0;
    releaseIconSlot(w);
    w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
    w->restoreMaximized = false;
    place(hwnd, maximizedRect(w), SWP_SHOWWINDOW);
    focusIfActive(hwnd);
    if (Window* back = findLive(hwnd); back && wasMinimized)
        showOwnedWindows(back);
}

void restore(HWND hwnd, bool activate) {
    Window* w = findLive(hwnd);
    if (!w)
        return;
    if ((w->style & WS_MINIMIZE) && w->restoreMaximized) {
        maximize(hwnd);
        return;
    }
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        return;
    const bool wasMinimized = (w->style & WS_MINIMIZE) != 0;
    releaseIconSlot(w);
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    RECT r = w->hasNormalRect ? w->normalRect : w->rect;
    place(hwnd, r, SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
    focusIfActive(hwnd);
    if (Window* back = findLive(hwnd); back && wasMinimized)
        showOwnedWindows(back);
}

} // namespace
} // namespace platform::wm

using namespace platform;
using namespace platform::wm;

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = findLive(hwnd);
    if (!w || isDesktop(w))
        return FALSE;
    auto& s = state();
    RECT old = w->rect;
    RECT oldClient = w->client;
    bool wasVisible = visibleChain(w);
    Region oldVis = wasVisible ? visibleRegion(w, Area::Window, false, true) : Region{};
    WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        wp.x = old.left;
        wp.y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = old.right - old.left;
        wp.cy = old.bottom - old.top;
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = findLive(hwnd)))
            return FALSE;
    }
    wp.cx = std::max(wp.cx, 0);
    wp.cy = std::max(wp.cy, 0);
    RECT nr{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    bool moved = nr.left != old.left || nr.top != old.top;
    bool sized = (nr.right - nr.left) != (old.right - old.left) ||
                 (nr.bottom - nr.top) != (old.bottom - old.top);
    w->rect = nr;
    if (moved || sized || (flags & SWP_FRAMECHANGED))
        recalcClient(w);
    bool restacked = false;
    if (!(flags & SWP_NOZORDER))
        restacked = reorder(w, wp.hwndInsertAfter);
    bool shown = false;
    bool hidden = false;
    // Shown or hidden by the program itself: no longer waiting for its owner's return.
    if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
        w->hiddenWithOwner = false;
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
        w->style |= WS_VISIBLE;
        shown = true;
    } else if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
        w->style &= ~WS_VISIBLE;
        hidden = true;
    }
    bool geometry = moved || sized || (flags & SWP_FRAMECHANGED);
    if (visibleChain(w) && !(flags & SWP_NOREDRAW)) {
        if (geometry || shown) {
            invalidateWindowFully(w);
        } else if (restacked) {
            Region now = visibleRegion(w, Area::Window, false, true);
            for (const RECT& r : oldVis)
                now = regionSubtract(now, r);
            exposeWindow(w, now);
        }
    }
    if (shown && visibleChain(w))
        saveBitsUnder(w);
    else if (geometry)
        discardSavedBits(w);
    if (wasVisible && (geometry || hidden || restacked)) {
        if (!(hidden && !geometry && restoreSavedBits(w, oldVis)))
            exposeBelow(w, oldVis);
    }

    RECT nc = w->client;
    bool clientSized = (nc.right - nc.left) != (oldClient.right - oldClient.left) ||
                       (nc.bottom - nc.top) != (oldClient.bottom - oldClient.top);
    bool clientMoved = nc.left != oldClient.left || nc.top != oldClient.top;
    WINDOWPOS done = wp;
    done.flags = flags | (clientSized || (flags & SWP_FRAMECHANGED) ? 0 : SWP_NOSIZE) |
                 (clientMoved ? 0 : SWP_NOMOVE);
    send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    if (!(w = findLive(hwnd)))
        return TRUE;
    if (hidden && s.active == hwnd)
        activateAnother(w);
    else if (!(flags & SWP_NOACTIVATE) && isTopLevel(w) && (w->style & WS_VISIBLE) &&
             s.active != hwnd && !(w->style & WS_DISABLED))
        setActive(w, WA_ACTIVE);
    // A top-level window shown has its frame before this returns, already in the look its
    // activation gave it, from its own WM_NCPAINT: no loop need run first, and no second draw
    // is left pending. A child's frame waits for its parent's paint, which may cover it.
    if (shown && !(flags & SWP_NOREDRAW) && (w = findLive(hwnd)) != nullptr && w->ncDirty &&
        isTopLevel(w) && visibleChain(w)) {
        w->ncDirty = false;
        send(w, WM_NCPAINT, 1, 0);
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int cmd) {
    Window* w = findLive(hwnd);
    if (!w || isDesktop(w))
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    w->hiddenWithOwner = false;
    bool activate = true;
    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        send(w, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (!wasVisible)
            send(w, WM_SHOWWINDOW, TRUE, 0);
        minimize(hwnd, false);
        return wasVisible;
    case SW_SHOWMINIMIZED:
        if (!wasVisible)
            send(w, WM_SHOWWINDOW, TRUE, 0);
        minimize(hwnd, true);
        return wasVisible;
    case SW_SHOWMAXIMIZED:
        if (!wasVisible)
            send(w, WM_SHOWWINDOW, TRUE, 0);
        maximize(hwnd);
        return wasVisible;
    case SW_SHOWNOACTIVATE:
        activate = false;
        [[fallthrough]];
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        if (!wasVisible)
            send(w, WM_SHOWWINDOW, TRUE, 0);
        restore(hwnd, activate);
        break;
    case SW_SHOWNA:
        activate = false;
        [[fallthrough]];
    default:
        if (!wasVisible)
            send(w, WM_SHOWWINDOW, TRUE, 0);
        break;
    }
    if (!(w = findLive(hwnd)))
        return wasVisible;
    if (!(w->style & WS_VISIBLE) || (activate && isTopLevel(w) && state().active != hwnd))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                         (activate ? 0 : SWP_NOACTIVATE));
    return wasVisible;
}

BOOL FlashWindow(HWND hwnd, BOOL invert) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    BOOL before = (w->activeLook != w->flashed) ? TRUE : FALSE;
    w->flashed = invert ? !w->flashed : false;
    drawFrame(w);
    return before;
}
