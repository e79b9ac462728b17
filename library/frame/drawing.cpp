#include "frame/drawing.h"

#include "win/gdi.h"

#include <string>

namespace filedeck {

namespace {

constexpr COLORREF LIGHT = RGB(255, 255, 255);
constexpr COLORREF DARK = RGB(128, 128, 128);

// Both corners belong to the rectangle; an inverted one is empty.
void fillInclusive(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    if (x2 < x1 || y2 < y1) {
        return;
    }
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT r{x1, y1, x2 + 1, y2 + 1};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void outlineInclusive(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    if (x2 < x1 || y2 < y1) {
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// A line through three points; like every line of the platform, the last point is not drawn.
void polyline3(HDC dc, POINT a, POINT b, POINT c, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, a.x, a.y, nullptr);
    LineTo(dc, b.x, b.y);
    LineTo(dc, c.x, c.y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

void drawBevelBox(HDC dc, int left, int top, int width, int height, COLORREF colour, int style) {
    const bool sunken = style == 2 || style == 4;
    const COLORREF light = sunken ? DARK : LIGHT;
    const COLORREF dark = sunken ? LIGHT : DARK;
    const int right = left + width;
    const int bottom = top + height;
    switch (style) {
    case 1:
    case 2:
        fillInclusive(dc, left, top, right, bottom, colour);
        polyline3(dc, {left + 3, bottom - 6}, {left + 3, top + 3}, {right - 6, top + 3}, light);
        polyline3(dc, {right - 6, top + 3}, {right - 6, bottom - 6}, {left + 3, bottom - 6}, dark);
        break;
    case 3:
    case 4:
        fillInclusive(dc, left + 3, top + 3, right - 6, bottom - 6, colour);
        outlineInclusive(dc, left + 4, top + 4, right - 7, bottom - 7, light);
        outlineInclusive(dc, left + 3, top + 3, right - 6, bottom - 6, dark);
        break;
    default:
        break;
    }
}

void drawCentredText(HDC dc, std::string_view text, COLORREF colour, int left, int top, int width,
                     int height) {
    if (left < 0 || top < 0 || width < 0 || height < 0) {
        return;
    }
    RECT r{left, top, left + width, top + height};
    SetTextColor(dc, colour);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // The count given: DrawText needs no end to the text. Captions name files, whose '&' is
    // a character of the name, never a mnemonic.
    DrawText(dc, text.data(), static_cast<int>(text.size()), &r,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
}

} // namespace filedeck
