/*
 * Set operations on regions kept as plain lists of rectangles. Adding goes through subtraction, so
 * that no area is listed twice.
 */
#include "platform/region.h"

#include <algorithm>

namespace platform {

// An empty side is skipped, so the zero rectangle that regionBounds starts from does not pull the
// origin into the result.
RECT rectUnion(const RECT& a, const RECT& b) {
    if (rectEmpty(a))
        return b;
    if (rectEmpty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

Region regionIntersect(const Region& region, const RECT& r) {
    Region out;
    for (const RECT& a : region) {
        RECT c = rectIntersect(a, r);
        if (!rectEmpty(c))
            out.push_back(c);
    }
    return out;
}

// Taking 2,2..5,5 out of 0,0..10,10 leaves 0,0..10,2 above, 0,5..10,10 below, 0,2..2,5 left and
// 5,2..10,5 right. The pieces do not overlap.
Region regionSubtract(const Region& region, const RECT& r) {
    Region out;
    for (const RECT& a : region) {
        RECT c = rectIntersect(a, r);
        if (rectEmpty(c)) {
            out.push_back(a);
            continue;
        }
        // Up to four pieces of a around c: above, below, left and right bands.
        if (a.top < c.top)
            out.push_back({a.left, a.top, a.right, c.top});
        if (c.bottom < a.bottom)
            out.push_back({a.left, c.bottom, a.right, a.bottom});
        if (a.left < c.left)
            out.push_back({a.left, c.top, c.left, c.bottom});
        if (c.right < a.right)
            out.push_back({c.right, c.top, a.right, c.bottom});
    }
    return out;
}

// Appends only the parts of r not yet covered, so rectangles that were disjoint stay disjoint.
void regionAdd(Region& region, const RECT& r) {
    if (rectEmpty(r))
        return;
    Region pieces{r};
    for (const RECT& a : region)
        pieces = regionSubtract(pieces, a);
    region.insert(region.end(), pieces.begin(), pieces.end());
}

RECT regionBounds(const Region& region) {
    RECT b{0, 0, 0, 0};
    for (const RECT& a : region)
        b = rectUnion(b, a);
    return b;
}

Region regionOffset(const Region& region, int dx, int dy) {
    Region out;
    out.reserve(region.size());
    for (const RECT& a : region)
        out.push_back(rectOffset(a, dx, dy));
    return out;
}

} // namespace platform
