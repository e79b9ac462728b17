// A region as a list of disjoint rectangles, enough for clipping overlapping windows.
#pragma once

#include "win/types.h"

#include <algorithm>
#include <vector>

namespace platform {

using Region = std::vector<RECT>;

// The rectangle helpers are inline: drawing calls them once per glyph, row and clip rectangle.
inline bool rectEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

inline RECT rectIntersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (rectEmpty(r))
        return RECT{0, 0, 0, 0};
    return r;
}

RECT rectUnion(const RECT& a, const RECT& b);

inline bool rectContains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Whether `inner` lies wholly inside `outer`.
inline bool rectCovers(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline RECT rectOffset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

Region regionIntersect(const Region& region, const RECT& r);
Region regionSubtract(const Region& region, const RECT& r);
// Adds r, keeping the rectangles disjoint.
void regionAdd(Region& region, const RECT& r);
RECT regionBounds(const Region& region);
Region regionOffset(const Region& region, int dx, int dy);

} // namespace platform
