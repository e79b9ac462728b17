// Region handles: rectangles kept disjoint, enough for clipping.
#include "objects.h"

#include "platform/gdiobj.h"

#include <algorithm>

using namespace platform;
using namespace platform::gdi;

namespace {

// Goes by the number of rectangles and not by the outline: two that together form one rectangle
// still count as complex.
int typeOf(const Region& r) {
    if (r.empty())
        return NULLREGION;
    return r.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT ordered(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

// An empty rectangle becomes a region with no rectangles, so that typeOf reports NULLREGION for
// it.
Region fromRect(const RECT& r) {
    return rectEmpty(r) ? Region{} : Region{r};
}

// Goes through regionAdd instead of joining the lists, as rectangles of a and b may overlap.
Region unite(const Region& a, const Region& b) {
    Region out = a;
    for (const RECT& r : b)
        regionAdd(out, r);
    return out;
}

Region subtract(const Region& a, const Region& b) {
    Region out = a;
    for (const RECT& r : b)
        out = regionSubtract(out, r);
    return out;
}

// The pieces can simply be appended: the rectangles of b are disjoint, so parts cut by different
// ones cannot overlap.
Region intersect(const Region& a, const Region& b) {
    Region out;
    for (const RECT& r : b) {
        Region part = regionIntersect(a, r);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace

// Corners may come in either order; they are sorted before the region is stored.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto r = std::make_shared<RegionObject>();
    r->rects = fromRect(ordered(left, top, right, bottom));
    return static_cast<HRGN>(addObject(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect)
        return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    auto r = findAs<RegionObject>(rgn);
    if (!r)
        return FALSE;
    r->rects = fromRect(ordered(left, top, right, bottom));
    return TRUE;
}

// The helpers build a new region before it is assigned, so dest may be the same handle as src1 or
// src2. On ERROR dest keeps its old rectangles.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    auto d = findAs<RegionObject>(dest);
    auto a = findAs<RegionObject>(src1);
    if (!d || !a)
        return ERROR;
    // Copying is handled before src2 is looked up, since that handle is not needed and may be
    // null.
    if (mode == RGN_COPY) {
        d->rects = a->rects;
        return typeOf(d->rects);
    }
    auto b = findAs<RegionObject>(src2);
    if (!b)
        return ERROR;
    switch (mode) {
    case RGN_AND:
        d->rects = intersect(a->rects, b->rects);
        break;
    case RGN_OR:
        d->rects = unite(a->rects, b->rects);
        break;
    case RGN_DIFF:
        d->rects = subtract(a->rects, b->rects);
        break;
    case RGN_XOR:
        // The two differences have no point in common. For 0 to 10 and 5 to 15 on one row band,
        // they leave 0 to 5 and 10 to 15.
        d->rects = unite(subtract(a->rects, b->rects), subtract(b->rects, a->rects));
        break;
    default:
        return ERROR;
    }
    return typeOf(d->rects);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    auto r = findAs<RegionObject>(rgn);
    if (!r)
        return ERROR;
    r->rects = regionOffset(r->rects, dx, dy);
    return typeOf(r->rects);
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
    auto r = findAs<RegionObject>(rgn);
    if (!r || !rect)
        return ERROR;
    *rect = regionBounds(r->rects);
    return typeOf(r->rects);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    auto r = findAs<RegionObject>(rgn);
    if (!r)
        return FALSE;
    return std::any_of(r->rects.begin(), r->rects.end(),
                       [&](const RECT& a) { return rectContains(a, x, y); });
}

// Tests real overlap with the rectangles, not with their bounding box, so a rectangle lying in a
// gap gives FALSE.
BOOL RectInRegion(HRGN rgn, const RECT* rect) {
    auto r = findAs<RegionObject>(rgn);
    if (!r || !rect)
        return FALSE;
    return std::any_of(r->rects.begin(), r->rects.end(),
                       [&](const RECT& a) { return !rectEmpty(rectIntersect(a, *rect)); });
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    auto r = findAs<RegionObject>(rgn);
    if (!r || !findDC(hdc))
        return FALSE;
    // Painting stops at the first failure, and the rectangles filled before it stay painted.
    for (const RECT& a : r->rects)
        if (!FillRect(hdc, &a, brush))
            return FALSE;
    return TRUE;
}

namespace platform {

// A bad handle gives nullopt, which callers can tell from a valid but empty region. The result is
// a copy, so changing it leaves the region object as it was.
std::optional<Region> regionRects(HRGN rgn) {
    auto r = findAs<RegionObject>(rgn);
    if (!r)
        return std::nullopt;
    return r->rects;
}

// Adding the rectangles one by one lets the caller pass overlapping ones and still get a disjoint
// region.
HRGN createRegion(const Region& rects) {
    auto r = std::make_shared<RegionObject>();
    for (const RECT& a : rects)
        regionAdd(r->rects, a);
    return static_cast<HRGN>(addObject(r));
}

} // namespace platform
