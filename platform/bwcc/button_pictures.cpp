#include "button_pictures.h"

#include "win/controls.h"
#include "win/gdi.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Points on a 16 x 16 grid, scaled into the square.
struct Grid {
    int x0, y0, size;
    POINT at(int gx, int gy) const { return {x0 + gx * size / 16, y0 + gy * size / 16}; }
};

void strokes(HDC dc, const Grid& g, COLORREF color, int width,
             std::initializer_list<std::initializer_list<POINT>> lines) {
    HPEN pen = CreatePen(PS_SOLID, std::max(1, width), color);
    HGDIOBJ old = SelectObject(dc, pen);
    for (const auto& line : lines) {
        std::vector<POINT> pts;
        for (auto p : line) {
            pts.push_back(g.at(p.x, p.y));
        }
        Polyline(dc, pts.data(), static_cast<int>(pts.size()));
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void disc(HDC dc, const Grid& g, COLORREF fill, COLORREF edge) {
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    POINT a = g.at(1, 1), b = g.at(15, 15);
    Ellipse(dc, a.x, a.y, b.x, b.y);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

} // namespace

bool drawButtonPicture(HDC dc, const RECT& r, int id, bool disabled) {
    int size = std::max(8, std::min(r.right - r.left, r.bottom - r.top) - 4);
    Grid g{(r.left + r.right - size) / 2, (r.top + r.bottom - size) / 2, size};
    int w = std::max(2, size / 7);
    COLORREF green = disabled ? RGB(128, 128, 128) : RGB(0, 128, 0);
    COLORREF red = disabled ? RGB(128, 128, 128) : RGB(255, 0, 0);
    switch (id) {
    case IDOK:
    case IDYES:
        strokes(dc, g, green, w, {{{2, 9}, {6, 13}, {14, 3}}});
        return true;
    case IDCANCEL:
        strokes(dc, g, red, w, {{{3, 3}, {13, 13}}, {{13, 3}, {3, 13}}});
        return true;
    case IDNO:
        disc(dc, g, disabled ? RGB(192, 192, 192) : RGB(255, 255, 255), red);
        strokes(dc, g, red, w, {{{4, 4}, {12, 12}}});
        return true;
    case IDABORT:
        disc(dc, g, red, disabled ? RGB(128, 128, 128) : RGB(128, 0, 0));
        strokes(dc, g, RGB(255, 255, 255), w, {{{4, 8}, {12, 8}}});
        return true;
    case IDRETRY:
        strokes(dc, g, disabled ? RGB(128, 128, 128) : RGB(0, 0, 255), w,
                {{{12, 4}, {8, 2}, {4, 4}, {2, 8}, {4, 12}, {8, 14}, {12, 12}},
                 {{12, 1}, {12, 4}, {9, 4}}});
        return true;
    case IDIGNORE:
        strokes(dc, g, disabled ? RGB(128, 128, 128) : RGB(128, 128, 0), w,
                {{{8, 2}, {8, 10}}, {{8, 13}, {8, 14}}});
        return true;
    default:
        return false;
    }
}

} // namespace platform
