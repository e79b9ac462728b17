// Rectangles and coordinate mapping.
#include "frame/nonclient.h"
#include "wm.h"

#include "platform/host.h"

using namespace platform;
using namespace platform::wm;

// The stored client rectangle carries its own offset, so the differences give its size: {4, 23,
// 104, 83} is reported as {0, 0, 100, 60}.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = findLive(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = findLive(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = windowScreenRect(w);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = findLive(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = clientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = findLive(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = clientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A null handle stands for the screen, whose origin is (0, 0). Both windows are looked up before a
// point is changed, so a dead handle returns 0 with the points untouched. With origins (100, 50)
// and (30, 20) every point moves by (70, 30). Two windows with the same origin also return 0.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0};
    POINT b{0, 0};
    if (from) {
        Window* w = findLive(from);
        if (!w)
            return 0;
        a = clientOrigin(w);
    }
    if (to) {
        Window* w = findLive(to);
        if (!w)
            return 0;
        b = clientOrigin(w);
    }
    int dx = a.x - b.x;
    int dy = a.y - b.y;
    if (points)
        for (UINT i = 0; i < count; ++i) {
            points[i].x += dx;
            points[i].y += dy;
        }
    // The low word holds dx and the high word dy, each cut to 16 bits.
    return MAKELONG(dx, dy);
}

namespace {

// The first child that contains pt wins, so the result depends on the children list running from
// front to back. Null means that no visible child is there, and the caller then answers with the
// parent itself.
Window* deepestAt(Window* parent, POINT pt) {
    for (Window* c : parent->children) {
        if (c->destroying || !(c->style & WS_VISIBLE) ||
            !rectContains(windowScreenRect(c), pt.x, pt.y))
            continue;
        // A disabled child hands the point to its parent, and siblings after it are not tried. A
        // disabled top-level window is still the answer itself.
        if (c->style & WS_DISABLED)
            return isTopLevel(c) ? c : parent;
        // Children count just inside the client area; on the frame, or in a minimized window, the
        // search stops at c.
        if (!(c->style & WS_MINIMIZE) && rectContains(clientScreenRect(c), pt.x, pt.y))
            if (Window* inner = deepestAt(c, pt))
                return inner;
        return c;
    }
    return nullptr;
}

} // namespace

HWND WindowFromPoint(POINT point) {
    auto& s = state();
    if (!s.desktop)
        return nullptr;
    Window* w = deepestAt(s.desktop, point);
    return w ? w->hwnd : s.desktop->hwnd;
}

// The point is in the parent's client coordinates. One level is searched, and hidden or disabled
// children count too. A point outside the client area gives null; one that hits no child gives the
// parent.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Window* p = findLive(parent);
    if (!p)
        return nullptr;
    RECT cr{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (!rectContains(cr, point.x, point.y))
        return nullptr;
    POINT o = clientOrigin(p);
    POINT sp{point.x + o.x, point.y + o.y};
    for (Window* c : p->children)
        if (!c->destroying && rectContains(windowScreenRect(c), sp.x, sp.y))
            return c->hwnd;
    return parent;
}

// The margins come from laying out a 400 by 400 window: if its client area is {4, 23, 396, 396},
// the rectangle grows by 4 at the left, 23 at the top and 4 at the right and bottom.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    // A style that is neither child nor pop-up is an overlapped window, which has a caption even
    // if the bit is not given.
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION;
    NcLayout l =
        ncLayoutFor(nullptr, style & ~(WS_VSCROLL | WS_HSCROLL | WS_MINIMIZE), exStyle, 400, 400);
    // A menu adds the height of one row, whatever its items would need.
    int top = l.client.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->left -= l.client.left;
    rect->top -= top;
    rect->right += 400 - l.client.right;
    rect->bottom += 400 - l.client.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    return AdjustWindowRectEx(rect, style, menu, 0);
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect)
        return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

// Negative values shrink. Nothing stops the edges from crossing: 10..20 with dx -6 becomes 16..14.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect)
        return FALSE;
    *rect = rectOffset(*rect, dx, dy);
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) {
    return !rect || rectEmpty(*rect) ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT point) {
    return rect && rectContains(*rect, point.x, point.y) ? TRUE : FALSE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b)
        return FALSE;
    // The result is built in a local first, so dst may be the same rectangle as a or b.
    RECT r = rectIntersect(*a, *b);
    if (rectEmpty(r)) {
        *dst = {0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b)
        return FALSE;
    // An empty rectangle is left out, or its corner would stretch the union. If both are empty,
    // dst receives b and the result is FALSE.
    if (rectEmpty(*a))
        *dst = *b;
    else if (rectEmpty(*b))
        *dst = *a;
    else
        *dst = rectUnion(*a, *b);
    return rectEmpty(*dst) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
                   a->bottom == b->bottom
               ? TRUE
               : FALSE;
}
