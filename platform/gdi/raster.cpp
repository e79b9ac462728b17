/*
 * Writes pixels into a Target's surface: solid and hatched fills, lines, picture copies and
 * coverage masks. The rectangle routines cut their area against the target's clip rectangles in
 * turn, write the rows that remain and report the changed area through touch. Lines are built on
 * top of these: level or upright solid ones and wide ones go through fillRect, the other thin ones
 * through plot. Coordinates are surface pixels with right and bottom left out. Modes that read the
 * destination need disjoint clip rectangles, or a shared pixel would be changed twice.
 */
#include "raster.h"

#include "blend.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace platform::gdi {
namespace {

// Dash patterns of cosmetic pens, in pixels on and off.
struct Dashes {
    // Entries of lengths in use, starting with an "on" length; zero stands for an unbroken line.
    int count;
    int lengths[6];
};
constexpr Dashes dashes(int style) {
    switch (style) {
    case PS_DASH:
        return {2, {18, 6}};
    case PS_DOT:
        return {2, {3, 3}};
    case PS_DASHDOT:
        return {4, {9, 6, 3, 6}};
    case PS_DASHDOTDOT:
        return {6, {9, 3, 3, 3, 3, 3}};
    default:
        return {0, {}};
    }
}

// Finds the dash or gap that holds step i; even entries are on. For PS_DASHDOT the period is 24,
// so step 40 falls at 16, passes 9 and 6, and lands in the third entry, which is on. The count
// must not be zero, as the period divides i.
bool dashOn(const Dashes& d, long long i) {
    int period = 0;
    for (int k = 0; k < d.count; ++k)
        period += d.lengths[k];
    long long at = i % period;
    for (int k = 0; k < d.count; ++k) {
        if (at < d.lengths[k])
            return k % 2 == 0;
        at -= d.lengths[k];
    }
    return true;
}

// C++ division cuts towards zero, so -7 / 2 gives -3; this gives -4. Lines need the same rounding
// on both sides of zero, or a slope would change its steps where the offset changes sign.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The 8 by 8 cell is anchored to the surface and not to the filled rectangle, so neighbouring
// fills join without a seam. Masking with 7 also works for negative coordinates.
bool hatchOn(LONG hatch, int x, int y) {
    int hx = x & 7, hy = y & 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return hy == 4;
    case HS_VERTICAL:
        return hx == 4;
    case HS_FDIAGONAL:
        return hx == hy;
    case HS_BDIAGONAL:
        return hx == 7 - hy;
    case HS_CROSS:
        return hx == 4 || hy == 4;
    case HS_DIAGCROSS:
        return hx == hy || hx == 7 - hy;
    default:
        return false;
    }
}

// A run of one pixel value. Long runs go through wmemset (wchar_t holds 32 bits here): the C
// library writes them with string stores that need not read each line first, several times
// faster than element stores for the rows of a panel.
void fillPixels(std::uint32_t* at, int n, std::uint32_t pixel) {
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    if (n >= 64)
        std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(pixel),
                     static_cast<std::size_t>(n));
    else
        std::fill(at, at + n, pixel);
}

} // namespace

void fillRect(Target& t, const RECT& r, std::uint32_t pixel, int rop2) {
    // Leaving here also avoids marking an unchanged area as touched.
    if (rop2 == R2_NOP)
        return;
    for (const RECT& c : t.clip()) {
        RECT a = rectIntersect(c, r);
        if (rectEmpty(a))
            continue;
        for (int y = a.top; y < a.bottom; ++y) {
            std::uint32_t* row = t.surface().row(y);
            if (rop2 == R2_COPYPEN) {
                fillPixels(row + a.left, a.right - a.left, pixel);
            } else {
                for (int x = a.left; x < a.right; ++x)
                    row[x] = applyRop2(rop2, pixel, row[x]);
            }
        }
        t.touch(a);
    }
}

// The source operand is passed as 0, so the operation must not depend on one. A null brush counts
// as pixel 0 and suits operations that ignore the pattern. The gaps of a hatch are taken from bk,
// whatever the background mode.
void patternRect(Target& t, const RECT& r, const Brush* brush, COLORREF bk, unsigned rop3) {
    bool hatched = brush && brush->style == BS_HATCHED;
    std::uint32_t fore = brush ? t.pixel(brush->color) : 0;
    std::uint32_t back = t.pixel(bk);
    for (const RECT& c : t.clip()) {
        RECT a = rectIntersect(c, r);
        if (rectEmpty(a))
            continue;
        for (int y = a.top; y < a.bottom; ++y) {
            std::uint32_t* row = t.surface().row(y);
            // 0xF0 yields the pattern alone, so a solid brush needs no look at the destination.
            if (rop3 == 0xF0 && !hatched) {
                fillPixels(row + a.left, a.right - a.left, fore);
                continue;
            }
            for (int x = a.left; x < a.right; ++x) {
                std::uint32_t p = hatched && !hatchOn(brush->hatch, x, y) ? back : fore;
                row[x] = applyRop3(rop3, p, 0, row[x]);
            }
        }
        t.touch(a);
    }
}

// Stops at the first clip rectangle that holds the point, so the drawing mode is applied once.
void plot(Target& t, int x, int y, std::uint32_t pixel, int rop2) {
    for (const RECT& c : t.clip()) {
        if (rectContains(c, x, y)) {
            std::uint32_t& d = t.surface().row(y)[x];
            d = applyRop2(rop2, pixel, d);
            t.touch(RECT{x, y, x + 1, y + 1});
            return;
        }
    }
}

void drawLine(Target& t, const Pen& pen, int rop2, COLORREF bk, int bkMode, long long x0,
              long long y0, long long x1, long long y1) {
    if (pen.style == PS_NULL || t.empty())
        return;
    long long dx = x1 - x0, dy = y1 - y0;
    // The number of pixels along the longer axis. The end point is left out, so a line from a
    // point to itself draws nothing.
    long long n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0)
        return;
    int width = std::max(pen.width, 1);
    // Wide pens are drawn unbroken, whatever their style.
    Dashes dash = width == 1 ? dashes(pen.style) : Dashes{0, {}};
    std::uint32_t fore = t.pixel(pen.color);
    std::uint32_t back = t.pixel(bk);
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const RECT& b = t.clipBounds();
    if (width == 1 && dash.count == 0 && (dx == 0 || dy == 0)) {
        // Level and upright lines (most of what a dialog draws) are one span: the same pixels
        // as the walk below, filled at once.
        long long first = xMajor ? x0 : y0;
        // From x 10 towards 5, n is 5 and the last pixel is 6, so the span covers 6 to 10 and
        // leaves out 5.
        long long last = first + (n - 1) * ((xMajor ? dx : dy) > 0 ? 1 : -1);
        long long lo = std::max<long long>(std::min(first, last), xMajor ? b.left : b.top);
        long long hi =
            std::min<long long>(std::max(first, last), (xMajor ? b.right : b.bottom) - 1);
        long long across = xMajor ? y0 : x0;
        if (lo > hi || across < (xMajor ? b.top : b.left) ||
            across >= (xMajor ? b.bottom : b.right))
            return;
        // Narrowing to int comes after the cut against the clip bounds, which keeps far-off end
        // points from overflowing.
        const int a = static_cast<int>(lo), z = static_cast<int>(hi) + 1;
        const int c = static_cast<int>(across);
        fillRect(t, xMajor ? RECT{a, c, z, c + 1} : RECT{c, a, c + 1, z}, fore, rop2);
        return;
    }
    // Only the steps whose major coordinate can reach the clip are walked.
    long long lo = (xMajor ? b.left : b.top) - width;
    long long hi = (xMajor ? b.right : b.bottom) + width;
    long long start = xMajor ? x0 : y0;
    long long step = (xMajor ? dx : dy) > 0 ? 1 : -1;
    // Steps keep counting from the line's own start, so clipping does not shift the dashes. Going
    // left from 100 with a clip of 0 to 50 and width 1, the walk begins at step 49. A line that
    // misses the range ends with i0 above i1.
    long long i0 = 0, i1 = n - 1;
    if (step > 0) {
        i0 = std::max(i0, lo - start);
        i1 = std::min(i1, hi - start);
    } else {
        i0 = std::max(i0, start - hi);
        i1 = std::min(i1, start - lo);
    }
    long long minor = xMajor ? dy : dx;
    for (long long i = i0; i <= i1; ++i) {
        long long major = start + i * step;
        // Rounds i * minor / n to the nearest whole number in integers, halves upwards. With n 4
        // and minor 2 the offsets are 0, 1, 1, 2.
        long long other = (xMajor ? y0 : x0) + floorDiv(2 * i * minor + n, 2 * n);
        long long x = xMajor ? major : other;
        long long y = xMajor ? other : major;
        std::uint32_t color = fore;
        if (dash.count && !dashOn(dash, i)) {
            if (bkMode != OPAQUE)
                continue;
            color = back;
        }
        if (width == 1) {
            if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
                plot(t, static_cast<int>(x), static_cast<int>(y), color, rop2);
        } else {
            // A wide pen stamps a square at each step. Width 3 covers x - 1 to x + 1, width 4
            // covers x - 2 to x + 1.
            int half = width / 2;
            fillRect(t,
                     RECT{static_cast<int>(x - half), static_cast<int>(y - half),
                          static_cast<int>(x - half + width), static_cast<int>(y - half + width)},
                     color, rop2);
        }
    }
}

void copySurface(Target& t, const Surface& from, POINT at, const RECT* limit) {
    RECT box{at.x, at.y, at.x + from.width, at.y + from.height};
    if (limit)
        box = rectIntersect(box, *limit);
    if (rectEmpty(box))
        return;
    // Rows that already hold the picture stay as they are and are not marked as changed.
    for (const RECT& c : t.clip()) {
        RECT a = rectIntersect(c, box);
        if (rectEmpty(a))
            continue;
        const auto count = static_cast<std::size_t>(a.right - a.left);
        for (int y = a.top; y < a.bottom; ++y) {
            // Clipping may have moved the area's corner, so the source position is taken back from
            // the offset to `at`.
            const std::uint32_t* source = from.row(y - at.y) + (a.left - at.x);
            std::uint32_t* row = t.surface().row(y) + a.left;
            if (std::equal(source, source + count, row))
                continue;
            std::copy_n(source, count, row);
            t.touch(RECT{a.left, y, a.right, y + 1});
        }
    }
}

void blendMask(Target& t, int x, int y, int width, int height, const std::uint8_t* alpha, int pitch,
               std::uint32_t pixel, const RECT* limit) {
    RECT box{x, y, x + width, y + height};
    if (limit)
        box = rectIntersect(box, *limit);
    if (rectEmpty(box))
        return;
    const bool mono = t.mono();
    for (const RECT& c : t.clip()) {
        RECT a = rectIntersect(c, box);
        if (rectEmpty(a))
            continue;
        for (int yy = a.top; yy < a.bottom; ++yy) {
            // Clipped rows and columns are skipped in the mask too; pitch is the distance in bytes
            // from one mask row to the next.
            const std::uint8_t* src =
                alpha + static_cast<std::ptrdiff_t>(yy - y) * pitch + (a.left - x);
            std::uint32_t* row = t.surface().row(yy) + a.left;
            const int n = a.right - a.left;
            // A monochrome target takes no blended shades, so coverage of at least half counts as
            // full.
            if (mono) {
                for (int i = 0; i < n; ++i)
                    if (src[i] >= 128)
                        row[i] = pixel;
                continue;
            }
            blendRun(row, src, n, pixel);
        }
        t.touch(a);
    }
}

} // namespace platform::gdi
