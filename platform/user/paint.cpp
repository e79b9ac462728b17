// Invalid areas, WM_PAINT bookkeeping, BeginPaint/EndPaint and the window DCs. There is no
// backing store: whatever a window uncovers is repainted by the windows below it, except
// under a CS_SAVEBITS window that goes (save_bits.cpp).
#include "caret.h"
#include "frame/nonclient.h"
#include "queue.h"
#include "wm.h"

#include "platform/dc.h"
#include "platform/gdiobj.h"
#include "win/gdi.h"

#include <algorithm>
#include <optional>

namespace platform::wm {
namespace {

Region toClient(const Window* w, const Region& screenArea) {
    POINT o = clientOrigin(w);
    return regionOffset(screenArea, -o.x, -o.y);
}

bool inSkipped(const Window* x, const std::vector<const Window*>& skip) {
    for (const Window* a : skip)
        if (x == a || isAncestor(a, x))
            return true;
    return false;
}

void exposeTree(Window* x, const Region& area, const std::vector<const Window*>& skip) {
    if (!(x->style & WS_VISIBLE))
        return;
    if (!inSkipped(x, skip)) {
        Region part;
        for (const RECT& r : visibleRegion(x, Area::Window, true, true))
            for (const RECT& a : area) {
                RECT i = rectIntersect(r, a);
                if (!rectEmpty(i))
                    regionAdd(part, i);
            }
        if (!part.empty()) {
            Region inClient = regionIntersect(part, clientScreenRect(x));
            if (!inClient.empty()) {
                for (const RECT& r : toClient(x, inClient))
                    regionAdd(x->update, r);
                x->erase = true;
            }
            RECT cs = clientScreenRect(x);
            if (!regionSubtract(part, cs).empty())
                x->ncDirty = true;
        }
    }
    if (x->style & WS_MINIMIZE)
        return;
    for (Window* c : x->children)
        exposeTree(c, area, skip);
}

} // namespace

void invalidateClient(Window* w, const Region& clientArea, bool erase, bool withChildren) {
    if (!w || !visibleChain(w))
        return;
    RECT bounds{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    Region add = clientArea.empty() ? Region{} : regionIntersect(clientArea, bounds);
    for (const RECT& r : add)
        regionAdd(w->update, r);
    if (!add.empty() && erase)
        w->erase = true;
    if (!withChildren)
        return;
    bool children = !(w->style & WS_CLIPCHILDREN);
    if (!children || (w->style & WS_MINIMIZE))
        return;
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE))
            continue;
        // The child's part of the area, in the child's client coordinates.
        Region sub = regionOffset(add, -c->client.left, -c->client.top);
        Region inWindow = regionIntersect(add, c->rect);
        if (!inWindow.empty() && !regionSubtract(inWindow, c->client).empty())
            c->ncDirty = true;
        invalidateClient(c, sub, erase, true);
    }
}

void invalidateWindowFully(Window* w) {
    if (!w)
        return;
    w->ncDirty = true;
    RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    w->update.clear();
    if (!rectEmpty(all))
        w->update.push_back(all);
    w->erase = true;
    if (w->style & WS_MINIMIZE)
        return;
    for (Window* c : w->children)
        invalidateWindowFully(c);
}

void exposeBelow(Window* w, const Region& area) {
    if (area.empty())
        return;
    discardSavedBitsOver(w, regionBounds(area));
    // The area was w's own, so no window that stayed above w shows in it.
    std::vector<const Window*> skip{w};
    exposeTree(state().desktop, area, skip);
}

void exposeWindow(Window* w, const Region& area) {
    if (w && !area.empty())
        exposeTree(w, area, {});
}

void invalidateEverything() {
    if (state().desktop)
        invalidateWindowFully(state().desktop);
}

void validate(Window* w, const RECT* clientRect) {
    if (!clientRect) {
        w->update.clear();
        w->erase = false;
        w->internalPaint = false;
        return;
    }
    w->update = regionSubtract(w->update, *clientRect);
    if (w->update.empty())
        w->erase = false;
}

bool needsPaint(const Window* w) {
    return !w->update.empty() || w->internalPaint;
}

} // namespace platform::wm

using namespace platform;
using namespace platform::wm;

namespace {

HDC makeDC(Window* w, bool windowDC, const Region* narrow) {
    auto& s = state();
    Region clip;
    POINT origin{0, 0};
    if (!w) {
        clip.push_back({0, 0, screenWidth(), screenHeight()});
    } else if (windowDC) {
        RECT wr = windowScreenRect(w);
        origin = {wr.left, wr.top};
        clip = visibleRegion(w, Area::Window, (w->style & WS_CLIPCHILDREN) != 0, false);
    } else {
        origin = clientOrigin(w);
        clip = visibleRegion(w, Area::Client, (w->style & WS_CLIPCHILDREN) != 0, false);
    }
    if (narrow) {
        Region cut;
        for (const RECT& n : *narrow)
            for (const RECT& r : regionIntersect(clip, n))
                regionAdd(cut, r);
        clip = std::move(cut);
    }
    HDC dc = createDisplayDC(origin, clip);
    if (dc)
        s.dcs[dc] = DcRecord{w ? w->hwnd : nullptr, windowDC};
    return dc;
}

} // namespace

HDC GetDC(HWND hwnd) {
    Window* w = nullptr;
    if (hwnd) {
        w = findLive(hwnd);
        if (!w)
            return nullptr;
        discardSavedBitsOver(w, clientScreenRect(w));
    }
    return makeDC(w, false, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    Window* w = nullptr;
    if (hwnd) {
        w = findLive(hwnd);
        if (!w)
            return nullptr;
        discardSavedBitsOver(w, windowScreenRect(w));
    }
    return makeDC(w, w != nullptr, nullptr);
}

int ReleaseDC(HWND, HDC dc) {
    auto& dcs = state().dcs;
    auto it = dcs.find(dc);
    if (it == dcs.end())
        return 0;
    dcs.erase(it);
    destroyDisplayDC(dc);
    // As on Windows, what a program draws through GetDC is on the display at once, also
    // when it works on without polling the queue.
    presentDirectDrawing();
    return 1;
}

namespace platform::wm {

// A DC for the frame only (the client area is the window's own business).
HDC frameDC(Window* w) {
    RECT wr = windowScreenRect(w);
    Region clip = visibleRegion(w, Area::Frame, false, false);
    HDC dc = createDisplayDC({wr.left, wr.top}, clip);
    if (dc)
        state().dcs[dc] = DcRecord{w->hwnd, true};
    return dc;
}

void releaseFrameDC(HDC dc) {
    ReleaseDC(nullptr, dc);
}

} // namespace platform::wm

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = findLive(hwnd);
    if (!w || !ps)
        return nullptr;
    *ps = PAINTSTRUCT{};
    if (w->ncDirty) {
        w->ncDirty = false;
        send(w, WM_NCPAINT, 1, 0);
        w = findLive(hwnd);
        if (!w)
            return nullptr;
    }
    caretHideForPaint(hwnd);
    POINT o = clientOrigin(w);
    Region area = regionOffset(w->update, o.x, o.y);
    RECT bounds = regionBounds(w->update);
    bool erase = w->erase;
    if (!area.empty())
        discardSavedBitsOver(w, regionBounds(area));
    validate(w, nullptr);
    HDC dc = makeDC(w, false, &area);
    ps->hdc = dc;
    ps->rcPaint = bounds;
    ps->fErase = TRUE;
    if (erase && dc) {
        LRESULT erased = send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ps->fErase = erased ? FALSE : TRUE;
    } else {
        ps->fErase = FALSE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps)
        return FALSE;
    if (ps->hdc)
        ReleaseDC(hwnd, ps->hdc);
    caretShowAfterPaint(hwnd);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        invalidateEverything();
        return TRUE;
    }
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT r = rect ? rectIntersect(*rect, all) : all;
    // Already invalid there (a list being filled asks once per line): only the erase wish
    // can add to it.
    if (w->children.empty() && w->update.size() == 1 && rectCovers(w->update.front(), r)) {
        if (erase && !rectEmpty(r) && visibleChain(w))
            w->erase = true;
        return TRUE;
    }
    Region area;
    if (!rectEmpty(r))
        area.push_back(r);
    invalidateClient(w, area, erase != FALSE, true);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    validate(w, rect);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    RECT b = w->update.empty() ? RECT{0, 0, 0, 0} : regionBounds(w->update);
    if (rect)
        *rect = b;
    if (erase && w->erase && !w->update.empty()) {
        HDC dc = GetDC(hwnd);
        w->erase = false;
        if (dc) {
            send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseDC(hwnd, dc);
        }
    }
    return rectEmpty(b) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    if (w->ncDirty && w->update.empty()) {
        w->ncDirty = false;
        send(w, WM_NCPAINT, 1, 0);
        w = findLive(hwnd);
        if (!w)
            return TRUE;
    }
    if (needsPaint(w))
        send(w, WM_PAINT, 0, 0);
    w = findLive(hwnd);
    if (!w)
        return TRUE;
    std::vector<HWND> kids;
    for (Window* c : w->children)
        kids.push_back(c->hwnd);
    for (HWND c : kids)
        if (Window* cw = findLive(c); cw && visibleChain(cw))
            UpdateWindow(c);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (!hwnd)
        hwnd = GetDesktopWindow();
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    std::optional<Region> given = region ? regionRects(region) : std::nullopt;
    if (flags & RDW_INVALIDATE) {
        RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
        Region area;
        if (given) {
            area = regionIntersect(*given, all);
        } else {
            RECT r = rect ? rectIntersect(*rect, all) : all;
            if (!rectEmpty(r))
                area.push_back(r);
        }
        bool kids = (flags & RDW_ALLCHILDREN) ||
                    (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
        if (flags & RDW_ALLCHILDREN) {
            if (rect || given)
                invalidateClient(w, area, (flags & RDW_ERASE) != 0, false);
            else
                invalidateWindowFully(w);
        } else {
            invalidateClient(w, area, (flags & RDW_ERASE) != 0, kids);
        }
        if (flags & RDW_FRAME)
            w->ncDirty = true;
    }
    if (flags & RDW_INTERNALPAINT)
        w->internalPaint = true;
    if (flags & RDW_VALIDATE) {
        if (given)
            for (const RECT& r : *given)
                validate(w, &r);
        else
            validate(w, rect);
        if (flags & RDW_NOFRAME)
            w->ncDirty = false;
    }
    if (flags & RDW_NOERASE)
        w->erase = false;
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    // Without a copy of the pixels, the scrolled area is simply drawn again.
    RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT area = scroll ? rectIntersect(*scroll, all) : all;
    if (clip)
        area = rectIntersect(area, *clip);
    if (!scroll) {
        for (Window* c : w->children) {
            c->rect = rectOffset(c->rect, dx, dy);
            c->client = rectOffset(c->client, dx, dy);
        }
    }
    if (!rectEmpty(area))
        invalidateClient(w, Region{area}, true, true);
    return TRUE;
}

BOOL LockWindowUpdate(HWND) {
    return TRUE;
}
