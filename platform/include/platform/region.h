// A region as a list of disjoint rectangles, enough for clipping overlapping windows.
#pragma once

#include "win/types.h"

#include <vector>

namespace platform {

using Region = std::vector<RECT>;

bool rectEmpty(const RECT& r);
RECT rectIntersect(const RECT& a, const RECT& b);
RECT rectUnion(const RECT& a, const RECT& b);
bool rectContains(const RECT& r, int x, int y);
RECT rectOffset(const RECT& r, int dx, int dy);

Region regionIntersect(const Region& region, const RECT& r);
Region regionSubtract(const Region& region, const RECT& r);
// Adds r, keeping the rectangles disjoint.
void regionAdd(Region& region, const RECT& r);
RECT regionBounds(const Region& region);
Region regionOffset(const Region& region, int dx, int dy);

} // namespace platform
