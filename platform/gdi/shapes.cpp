// Lines, rectangles, ellipses, polygons and pixels.
#include "raster.h"

#include "platform/dc.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace platform;
using namespace platform::gdi;

namespace {

RECT normalized(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

// Takes logical points. The end point b is left out, so joined segments do not draw their shared
// point twice, which would show under an XOR mode.
void lineBetween(DC& dc, Target& t, POINT a, POINT b) {
    POINT da = toDevice(dc, a.x, a.y);
    POINT db = toDevice(dc, b.x, b.y);
    drawLine(t, currentPen(dc), dc.s.rop2, dc.s.bkColor, dc.s.bkMode, da.x, da.y, db.x, db.y);
}

// The brush colour of a FillRect-style call: a brush handle or COLOR_* + 1.
std::optional<Brush> brushFor(HBRUSH brush) {
    // A real brush object is tried first; a value that is not one may still stand for a system
    // colour. With neither, callers report failure.
    if (auto b = findAs<Brush>(brush))
        return *b;
    if (auto c = systemBrushColor(brush))
        return Brush{BS_SOLID, *c, 0};
    return std::nullopt;
}

// Fills rows [top, bottom) given each row's span; outline pixels are those of a row's span
// not covered by both neighbours' spans.
struct Span {
    int left, right; // inclusive; left > right for none
};

// Splits each row into pen pixels at its ends and brush pixels between them. The pieces do not
// overlap, so a drawing mode that reads the destination meets each pixel once.
void fillSpans(DC& dc, Target& t, int top, const std::vector<Span>& spans) {
    const Pen& pen = currentPen(dc);
    const Brush* brush = currentBrush(dc);
    bool outline = pen.style != PS_NULL;
    std::uint32_t penPixel = t.pixel(pen.color);
    std::uint32_t brushPixel = brush ? t.pixel(brush->color) : 0;
    auto at = [&](std::size_t i) { return i < spans.size() ? spans[i] : Span{1, 0}; };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        Span s = spans[i];
        if (s.left > s.right)
            continue;
        int y = top + static_cast<int>(i);
        Span inner = s;
        if (outline) {
            Span up = i == 0 ? Span{1, 0} : at(i - 1);
            Span down = at(i + 1);
            // A pixel is inside if it lies at least one pixel within its own span and both
            // neighbours'. For a row of 2 to 9 between rows of 4 to 7 and 1 to 10, the brush gets
            // 5 to 6 and the pen 2 to 4 and 7 to 9. A missing neighbour, {1, 0}, forces the right
            // limit below the left, so the whole row goes to the pen.
            inner.left = std::max({s.left + 1, up.left + 1, down.left + 1});
            inner.right = std::min({s.right - 1, up.right - 1, down.right - 1});
        }
        if (brush && inner.left <= inner.right)
            fillRect(t, RECT{inner.left, y, inner.right + 1, y + 1}, brushPixel, dc.s.rop2);
        if (!outline)
            continue;
        if (inner.left > inner.right) {
            fillRect(t, RECT{s.left, y, s.right + 1, y + 1}, penPixel, dc.s.rop2);
        } else {
            fillRect(t, RECT{s.left, y, inner.left, y + 1}, penPixel, dc.s.rop2);
            fillRect(t, RECT{inner.right + 1, y, s.right + 1, y + 1}, penPixel, dc.s.rop2);
        }
    }
}

} // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
    DC* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->s.position;
    // The position is kept in logical coordinates and converted when a line is drawn.
    dc->s.position = POINT{x, y};
    return TRUE;
}

// Packs the old position into two 16-bit halves, so larger coordinates lose their upper bits. A
// result of 0 can mean failure or the point (0, 0); MoveToEx tells them apart.
DWORD MoveTo(HDC hdc, int x, int y) {
    POINT old{0, 0};
    if (!MoveToEx(hdc, x, y, &old))
        return 0;
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pos) {
    DC* dc = findDC(hdc);
    if (!dc || !pos)
        return FALSE;
    *pos = dc->s.position;
    return TRUE;
}

DWORD GetCurrentPosition(HDC hdc) {
    POINT p{0, 0};
    // A bad handle leaves p untouched, so the result is then 0.
    GetCurrentPositionEx(hdc, &p);
    return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

BOOL LineTo(HDC hdc, int x, int y) {
    DC* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    Target t(*dc);
    lineBetween(*dc, t, dc->s.position, POINT{x, y});
    // The position moves on even when clipping hides the line. As the end point was not drawn, the
    // next LineTo starts with it.
    dc->s.position = POINT{x, y};
    return TRUE;
}

// Neither uses nor moves the current position. The last point stays undrawn, as with a single
// line.
BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DC* dc = findDC(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    Target t(*dc);
    for (int i = 0; i + 1 < count; ++i)
        lineBetween(*dc, t, points[i], points[i + 1]);
    return TRUE;
}

// Fills first in device coordinates, scan line by scan line, then draws the closed outline over
// the fill. Self-crossing shapes are filled by the even-odd rule.
BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DC* dc = findDC(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    Target t(*dc);
    std::vector<POINT> dev(points, points + count);
    for (POINT& p : dev)
        p = toDevice(*dc, p.x, p.y);
    if (const Brush* brush = currentBrush(*dc); brush && !t.empty()) {
        int top = dev[0].y, bottom = dev[0].y;
        for (const POINT& p : dev) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // Rows outside the clip are dropped before the edges are examined, so a huge polygon costs
        // no more than its visible rows.
        top = std::max(top, t.clipBounds().top);
        bottom = std::min(bottom, t.clipBounds().bottom);
        std::uint32_t pixel = t.pixel(brush->color);
        std::vector<double> xs;
        for (int y = top; y < bottom; ++y) {
            // Sampling at the middle of the row means that no vertex, being a whole number, can
            // lie on the scan line.
            double cy = y + 0.5;
            xs.clear();
            for (int i = 0; i < count; ++i) {
                const POINT& a = dev[static_cast<std::size_t>(i)];
                const POINT& b = dev[static_cast<std::size_t>((i + 1) % count)];
                // Both ends on the same side means no crossing. Level edges always end here, which
                // also keeps the division below from a zero height.
                if ((a.y <= cy) == (b.y <= cy))
                    continue;
                xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            // The outline is closed, so crossings come in even numbers; the space between the
            // first and second is inside, between the second and third outside, and so on.
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                // A pixel belongs to the span if its centre does. Crossings at 2.3 and 5.7 give l
                // = 2 and r = 6, hence pixels 2 to 5. The limits of 1e9 keep the conversion to int
                // in range.
                int l = static_cast<int>(std::ceil(std::max(xs[k] - 0.5, -1e9)));
                int r = static_cast<int>(std::ceil(std::min(xs[k + 1] - 0.5, 1e9)));
                fillRect(t, RECT{l, y, r, y + 1}, pixel, dc->s.rop2);
            }
        }
    }
    // Uses the logical points, since lineBetween converts them itself; the remainder joins the
    // last point back to the first.
    for (int i = 0; i < count; ++i)
        lineBetween(*dc, t, points[i], points[(i + 1) % count]);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    RECT r = normalized(left, top, right, bottom);
    Target t(*dc);
    RECT d = toDevice(*dc, r);
    const Pen& pen = currentPen(*dc);
    const Brush* brush = currentBrush(*dc);
    if (pen.style == PS_NULL) {
        // Without a pen the fill leaves out the right and bottom edges.
        if (brush)
            fillRect(t, RECT{d.left, d.top, d.right - 1, d.bottom - 1}, t.pixel(brush->color),
                     dc->s.rop2);
        return TRUE;
    }
    int w = std::max(pen.width, 1);
    // The fill starts where the pen's inner edge will be. An inside frame lies wholly within the
    // rectangle and takes its full width; another pen is centred on the edge, so width 3 reaches 2
    // pixels inwards.
    int inset = pen.style == PS_INSIDEFRAME ? w : (w + 1) / 2;
    if (brush)
        fillRect(t, RECT{d.left + inset, d.top + inset, d.right - inset, d.bottom - inset},
                 t.pixel(brush->color), dc->s.rop2);
    if (d.right - d.left < 1 || d.bottom - d.top < 1)
        return TRUE;
    if (w == 1 || pen.style == PS_INSIDEFRAME) {
        if (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME) {
            std::uint32_t p = t.pixel(pen.color);
            int k = pen.style == PS_INSIDEFRAME ? w : 1;
            fillRect(t, RECT{d.left, d.top, d.right, d.top + k}, p, dc->s.rop2);
            fillRect(t, RECT{d.left, d.bottom - k, d.right, d.bottom}, p, dc->s.rop2);
            // The side bands leave out the corners that the top and bottom bands have painted, so
            // that a mode such as XOR does not change them twice.
            fillRect(t, RECT{d.left, d.top + k, d.left + k, d.bottom - k}, p, dc->s.rop2);
            fillRect(t, RECT{d.right - k, d.top + k, d.right, d.bottom - k}, p, dc->s.rop2);
            return TRUE;
        }
    }
    // Dashed and centred wide pens are drawn as lines. Right and bottom are exclusive, so the last
    // column and row lie one less; each side stops short of the corner where the next one starts.
    POINT corners[5] = {{r.left, r.top},
                        {r.right - 1, r.top},
                        {r.right - 1, r.bottom - 1},
                        {r.left, r.bottom - 1},
                        {r.left, r.top}};
    for (int i = 0; i < 4; ++i)
        lineBetween(*dc, t, corners[i], corners[i + 1]);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int, int) {
    return Rectangle(hdc, left, top, right, bottom);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    RECT d = toDevice(*dc, normalized(left, top, right, bottom));
    Target t(*dc);
    if (d.right - d.left < 2 || d.bottom - d.top < 2 || t.empty())
        return TRUE;
    // Centre and radii refer to pixel positions: a box from 0 to 10 holds pixels 0 to 9, so both
    // the centre and the radius are 4.5.
    double cx = (d.left + d.right - 1) / 2.0, cy = (d.top + d.bottom - 1) / 2.0;
    double a = (d.right - d.left - 1) / 2.0, b = (d.bottom - d.top - 1) / 2.0;
    // Rows outside the clip are not computed; one row either side keeps the outline right.
    int first = std::max(d.top, t.clipBounds().top - 1);
    int last = std::min(d.bottom, t.clipBounds().bottom + 1);
    if (first >= last)
        return TRUE;
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(last - first));
    for (int y = first; y < last; ++y) {
        double v = b > 0 ? (y - cy) / b : 0;
        double h = v * v <= 1 ? a * std::sqrt(1 - v * v) : -1;
        // A row beyond the curve gets an empty span instead of being left out, because fillSpans
        // derives y from the index.
        if (h < 0) {
            spans.push_back(Span{1, 0});
            continue;
        }
        spans.push_back(
            Span{static_cast<int>(std::lround(cx - h)), static_cast<int>(std::lround(cx + h))});
    }
    // fillSpans draws its first and last rows entirely with the pen. Where the clip cut the
    // ellipse, those are the extra rows outside it, so nothing of that shows.
    fillSpans(*dc, t, first, spans);
    return TRUE;
}

// Ignores the drawing mode. The result is the stored pixel converted back to a colour, or
// CLR_INVALID when the point is outside the clip.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DC* dc = findDC(hdc);
    if (!dc)
        return CLR_INVALID;
    Target t(*dc);
    POINT p = toDevice(*dc, x, y);
    for (const RECT& c : t.clip()) {
        if (rectContains(c, p.x, p.y)) {
            std::uint32_t v = t.pixel(color);
            t.surface().row(p.y)[p.x] = v;
            t.touch(RECT{p.x, p.y, p.x + 1, p.y + 1});
            return colorrefFromPixel(v);
        }
    }
    return CLR_INVALID;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DC* dc = findDC(hdc);
    if (!dc)
        return CLR_INVALID;
    Target t(*dc);
    POINT p = toDevice(*dc, x, y);
    // Reading obeys the clip as well: a point outside it gives CLR_INVALID even if the surface
    // holds a pixel there.
    for (const RECT& c : t.clip())
        if (rectContains(c, p.x, p.y))
            return colorrefFromPixel(t.surface().at(p.x, p.y));
    return CLR_INVALID;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DC* dc = findDC(hdc);
    auto b = brushFor(brush);
    if (!dc || !rect || !b)
        return FALSE;
    // A null brush is a valid request to paint nothing, so it counts as success.
    if (b->style == BS_NULL)
        return TRUE;
    Target t(*dc);
    // Operation 0xF0 replaces the destination, whatever drawing mode the DC has set.
    patternRect(t, toDevice(*dc, *rect), &*b, dc->s.bkColor, 0xF0);
    return TRUE;
}

namespace platform {

// Follows the same path as FillRect with a brush on the stack, so no brush handle has to be
// created and deleted.
bool fillSolidColor(HDC hdc, const RECT& rect, COLORREF color) {
    DC* dc = findDC(hdc);
    if (!dc)
        return false;
    Target t(*dc);
    Brush solid{BS_SOLID, color, 0};
    patternRect(t, toDevice(*dc, rect), &solid, dc->s.bkColor, 0xF0);
    return true;
}

bool fillDither(HDC hdc, const RECT& rect, COLORREF even, COLORREF odd) {
    DC* dc = findDC(hdc);
    if (!dc || dc->kind != DCKind::Display)
        return false;
    Target t(*dc);
    std::uint32_t pixels[2] = {t.pixel(even), t.pixel(odd)};
    RECT d = toDevice(*dc, rect);
    // The pattern stays with the logical coordinates: surface x + y has the parity of
    // logical x + y plus that of the offset between them.
    int shift = (t.dx() + t.dy()) & 1;
    for (const RECT& c : t.clip()) {
        RECT a = rectIntersect(c, d);
        if (rectEmpty(a))
            continue;
        for (int y = a.top; y < a.bottom; ++y) {
            std::uint32_t* row = t.surface().row(y);
            for (int x = a.left; x < a.right; ++x)
                row[x] = pixels[(x + y + shift) & 1];
        }
        t.touch(a);
    }
    return true;
}

} // namespace platform

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DC* dc = findDC(hdc);
    auto b = brushFor(brush);
    if (!dc || !rect || !b)
        return FALSE;
    RECT d = toDevice(*dc, *rect);
    if (b->style == BS_NULL || rectEmpty(d))
        return TRUE;
    Target t(*dc);
    // One-pixel strips inside the rectangle, the sides without the corners. If it is one pixel
    // high, top and bottom are the same strip, and painting it twice changes nothing because 0xF0
    // ignores the destination.
    patternRect(t, RECT{d.left, d.top, d.right, d.top + 1}, &*b, dc->s.bkColor, 0xF0);
    patternRect(t, RECT{d.left, d.bottom - 1, d.right, d.bottom}, &*b, dc->s.bkColor, 0xF0);
    patternRect(t, RECT{d.left, d.top + 1, d.left + 1, d.bottom - 1}, &*b, dc->s.bkColor, 0xF0);
    patternRect(t, RECT{d.right - 1, d.top + 1, d.right, d.bottom - 1}, &*b, dc->s.bkColor, 0xF0);
    return TRUE;
}

void InvertRect(HDC hdc, const RECT* rect) {
    DC* dc = findDC(hdc);
    if (!dc || !rect)
        return;
    Target t(*dc);
    // R2_NOT ignores the pen value, so 0 is a mere filler. A second call over the same pixels
    // restores them.
    fillRect(t, toDevice(*dc, *rect), 0, R2_NOT);
}

void DrawFocusRect(HDC hdc, const RECT* rect) {
    DC* dc = findDC(hdc);
    if (!dc || !rect)
        return;
    RECT d = toDevice(*dc, *rect);
    if (rectEmpty(d))
        return;
    Target t(*dc);
    // Every other pixel, inverted, so that drawing it twice takes it away.
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            plot(t, x, y, 0xFFFFFF, R2_XORPEN);
    };
    // The loops are cut to roughly the visible part, so a very large rectangle stays cheap; plot
    // still does the exact clipping.
    int x0 = std::max(d.left, t.clipBounds().left - 1),
        x1 = std::min(d.right, t.clipBounds().right + 1);
    // The corners belong to the level edges. Visiting them again here would invert them back.
    int y0 = std::max(d.top + 1, t.clipBounds().top - 1),
        y1 = std::min(d.bottom - 1, t.clipBounds().bottom + 1);
    for (int x = x0; x < x1; ++x) {
        dot(x, d.top);
        // In a rectangle one pixel high both edges are the same row, and a second XOR would wipe
        // out the first.
        if (d.bottom - 1 != d.top)
            dot(x, d.bottom - 1);
    }
    for (int y = y0; y < y1; ++y) {
        dot(d.left, y);
        if (d.right - 1 != d.left)
            dot(d.right - 1, y);
    }
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DC* dc = findDC(hdc);
    if (!dc || ropUsesSource(rop))
        return FALSE;
    // Width and height may be negative, which normalized turns round. The sums are formed in long
    // long and then clamped, so they cannot overflow int.
    RECT d = toDevice(*dc, normalized(x, y, clampCoord(static_cast<long long>(x) + width),
                                      clampCoord(static_cast<long long>(y) + height)));
    const Brush* brush = currentBrush(*dc);
    // An operation that needs the pattern paints nothing without a brush, yet succeeds. One that
    // ignores it, such as DSTINVERT, carries on with the null brush.
    if (!brush && ropUsesPattern(rop))
        return TRUE;
    Target t(*dc);
    // The operation index is the third byte of the code: PATCOPY, 0x00F00021, gives 0xF0.
    patternRect(t, d, brush, dc->s.bkColor, (rop >> 16) & 0xFF);
    return TRUE;
}
