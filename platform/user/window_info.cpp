// Window data, texts, relations and enumeration.
#include "classes.h"
#include "frame/nonclient.h"
#include "wm.h"

#include <algorithm>
#include <cstring>

namespace platform::wm {
namespace {

LONG_PTR readExtra(const Window* w, int index, int size) {
    if (index < 0 || index + size > static_cast<int>(w->extra.size()))
        return 0;
    if (size == 2) {
        WORD v = 0;
        std::memcpy(&v, w->extra.data() + index, 2);
        return v;
    }
    if (size == 4) {
        std::int32_t v = 0;
        std::memcpy(&v, w->extra.data() + index, 4);
        return v;
    }
    LONG_PTR v = 0;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

void writeExtra(Window* w, int index, int size, LONG_PTR value) {
    if (index < 0 || index + size > static_cast<int>(w->extra.size()))
        return;
    if (size == 2) {
        auto v = static_cast<WORD>(value);
        std::memcpy(w->extra.data() + index, &v, 2);
    } else if (size == 4) {
        auto v = static_cast<std::int32_t>(value);
        std::memcpy(w->extra.data() + index, &v, 4);
    } else {
        std::memcpy(w->extra.data() + index, &value, sizeof value);
    }
}

// Extra bytes hold 32-bit values; a wider value (a pointer) takes 8 bytes when they exist.
int extraSize(const Window* w, int index) {
    return index + static_cast<int>(sizeof(LONG_PTR)) <= static_cast<int>(w->extra.size()) ? 8 : 4;
}

void styleChanged(Window* w, DWORD oldStyle) {
    DWORD frameBits = WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL |
                      WS_HSCROLL | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if ((oldStyle ^ w->style) & frameBits) {
        recalcClient(w);
        invalidateWindowFully(w);
    }
    if ((oldStyle ^ w->style) & WS_DISABLED)
        w->ncDirty = true;
}

std::string_view textOf(const Window* w) {
    return w->text;
}

BOOL enumChildren(Window* parent, WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> kids;
    for (Window* c : parent->children)
        kids.push_back(c->hwnd);
    for (HWND k : kids) {
        Window* c = findLive(k);
        if (!c)
            continue;
        if (!proc(k, lParam))
            return FALSE;
        if ((c = findLive(k)) != nullptr && !enumChildren(c, proc, lParam))
            return FALSE;
    }
    return TRUE;
}

} // namespace
} // namespace platform::wm

using namespace platform;
using namespace platform::wm;

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent->hwnd
                                          : w->owner            ? w->owner->hwnd
                                                                : nullptr);
    case GWL_ID:
        return static_cast<LONG_PTR>(w->id);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWL_USERDATA:
        return w->userData;
    default:
        return readExtra(w, index, extraSize(w, index));
    }
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLong(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        if (!value)
            return 0;
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWL_ID:
        w->id = static_cast<UINT_PTR>(value);
        break;
    case GWL_STYLE: {
        DWORD was = w->style;
        // Visibility goes through ShowWindow; the rest changes as told.
        w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | (was & WS_VISIBLE);
        styleChanged(w, was);
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        recalcClient(w);
        break;
    case GWL_USERDATA:
        w->userData = value;
        break;
    case GWL_HWNDPARENT:
        if (!(w->style & WS_CHILD)) {
            Window* o = findLive(reinterpret_cast<HWND>(value));
            w->owner = o && !isDesktop(o) ? (isTopLevel(o) ? o : topLevelOf(o)) : nullptr;
        }
        break;
    default:
        if (index < 0 || index + 4 > static_cast<int>(w->extra.size()))
            return 0;
        writeExtra(w, index, extraSize(w, index), value);
    }
    return old;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    return GetWindowLong(hwnd, index);
}
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    return SetWindowLong(hwnd, index, value);
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    if (index < 0)
        return static_cast<WORD>(GetWindowLong(hwnd, index));
    return static_cast<WORD>(readExtra(w, index, 2));
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    if (index < 0)
        return static_cast<WORD>(SetWindowLong(hwnd, index, value));
    if (index + 2 > static_cast<int>(w->extra.size()))
        return 0;
    auto old = static_cast<WORD>(readExtra(w, index, 2));
    writeExtra(w, index, 2, value);
    return old;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!findLive(hwnd))
        return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                        : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!findLive(hwnd) || !buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!findLive(hwnd))
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL IsWindow(HWND hwnd) {
    return findLive(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = findLive(hwnd);
    return w && visibleChain(w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = findLive(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    bool wasDisabled = w->style & WS_DISABLED;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        w->ncDirty = true;
        send(w, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        send(w, WM_CANCELMODE, 0, 0);
        if ((w = findLive(hwnd)) == nullptr)
            return FALSE;
        w->style |= WS_DISABLED;
        w->ncDirty = true;
        auto& s = state();
        if (s.focus == hwnd || isAncestor(w, find(s.focus)))
            setFocusTo(nullptr);
        if (s.capture == hwnd)
            s.capture = nullptr;
        if ((w = findLive(hwnd)) != nullptr)
            send(w, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* p = findLive(parent);
    Window* w = findLive(hwnd);
    if (!p || !w)
        return FALSE;
    for (Window* c = w; c && (c->style & WS_CHILD); c = c->parent)
        if (c->parent == p)
            return TRUE;
    return FALSE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = findLive(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = findLive(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    Window* w = findLive(hwnd);
    if (!w)
        return nullptr;
    if (w->style & WS_CHILD)
        return w->parent ? w->parent->hwnd : nullptr;
    return w->owner ? w->owner->hwnd : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    Window* w = findLive(child);
    if (!w || isDesktop(w))
        return nullptr;
    Window* p = newParent ? findLive(newParent) : state().desktop;
    if (!p || p == w || isAncestor(w, p))
        return nullptr;
    HWND old = w->parent ? w->parent->hwnd : nullptr;
    bool visible = w->style & WS_VISIBLE;
    if (visible) {
        Region was = visibleRegion(w, Area::Window, false, true);
        w->style &= ~WS_VISIBLE;
        exposeBelow(w, was);
        w->style |= WS_VISIBLE;
    }
    unlink(w);
    w->parent = p;
    if (isDesktop(p))
        linkAtTop(w);
    else
        linkAtTop(w);
    if (visible)
        invalidateWindowFully(w);
    return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = findLive(hwnd);
    if (!w)
        return nullptr;
    auto live = [](Window* x) { return x && !x->destroying ? x->hwnd : nullptr; };
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : live(w->children.front());
    if (cmd == GW_OWNER)
        return w->owner ? live(w->owner) : nullptr;
    if (!w->parent)
        return nullptr;
    auto& sib = w->parent->children;
    auto it = std::find(sib.begin(), sib.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return live(sib.front());
    case GW_HWNDLAST:
        return live(sib.back());
    case GW_HWNDNEXT:
        return it + 1 < sib.end() ? live(*(it + 1)) : nullptr;
    case GW_HWNDPREV:
        return it != sib.begin() ? live(*(it - 1)) : nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    if (!hwnd)
        hwnd = GetDesktopWindow();
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}

HWND GetDesktopWindow() {
    return state().desktop ? state().desktop->hwnd : nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = findLive(dialog);
    if (!w)
        return nullptr;
    for (Window* c : w->children)
        if (!c->destroying && c->id == static_cast<UINT_PTR>(static_cast<WORD>(id)) &&
            (c->style & WS_CHILD))
            return c->hwnd;
    for (Window* c : w->children)
        if (!c->destroying && static_cast<int>(c->id) == id)
            return c->hwnd;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = findLive(hwnd);
    if (!w || !(w->style & WS_CHILD))
        return 0;
    return static_cast<int>(w->id);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    auto& s = state();
    if (!proc || !s.desktop)
        return FALSE;
    std::vector<HWND> tops;
    for (Window* c : s.desktop->children)
        tops.push_back(c->hwnd);
    for (HWND h : tops)
        if (findLive(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* p = findLive(parent);
    if (!p || !proc)
        return FALSE;
    return enumChildren(p, proc, lParam);
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    auto& s = state();
    if (!s.desktop)
        return nullptr;
    WindowClass* cls = nullptr;
    if (className) {
        cls = findClass(className);
        if (!cls)
            return nullptr;
    }
    for (Window* c : s.desktop->children) {
        if (c->destroying)
            continue;
        if (cls && c->cls != cls)
            continue;
        if (windowName && textOf(c) != windowName)
            continue;
        return c->hwnd;
    }
    return nullptr;
}
