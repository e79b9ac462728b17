// The Windows 95 bevels and glyphs, drawn with the public GDI calls.
#include "frame/draw3d.h"

#include "platform/dc.h"
#include "platform/gdiobj.h"
#include "platform/screen.h"
#include "win/gdi.h"
#include "win/user.h"

#include <array>
#include <string_view>

namespace platform {
namespace {

// Small pixel maps of the glyphs: '#' is ink.
struct GlyphMap {
    int width;
    int height;
    std::array<std::string_view, 9> rows;
};

constexpr GlyphMap mapOf(Glyph g) {
    switch (g) {
    case Glyph::ArrowUp:
        return {7, 4, {"   #   ", "  ###  ", " ##### ", "#######"}};
    case Glyph::ArrowDown:
        return {7, 4, {"#######", " ##### ", "  ###  ", "   #   "}};
    case Glyph::ArrowLeft:
        return {4, 7, {"   #", "  ##", " ###", "####", " ###", "  ##", "   #"}};
    case Glyph::ArrowRight:
        return {4, 7, {"#   ", "##  ", "### ", "####", "### ", "##  ", "#   "}};
    case Glyph::Close:
        return {
            8,
            7,
            {"##    ##", " ##  ## ", "  ####  ", "   ##   ", "  ####  ", " ##  ## ", "##    ##"}};
    case Glyph::Minimize:
        // The bar sits at the foot of the box, where the other glyphs end.
        return {6,
                9,
                {"      ", "      ", "      ", "      ", "      ", "      ", "      ", "######",
                 "######"}};
    case Glyph::Maximize:
        return {9,
                9,
                {"#########", "#########", "#       #", "#       #", "#       #", "#       #",
                 "#       #", "#       #", "#########"}};
    case Glyph::Restore:
        return {9,
                9,
                {"   ######", "   ######", "   #    #", "######  #", "######  #", "#    ####",
                 "#    #   ", "#    #   ", "######   "}};
    case Glyph::Check:
        return {
            7, 7, {"      #", "     ##", "#   ###", "## ### ", "#####  ", " ###   ", "  #    "}};
    case Glyph::MenuArrow:
        return {4, 7, {"#   ", "##  ", "### ", "####", "### ", "##  ", "#   "}};
    case Glyph::Bullet:
        return {4, 4, {" ## ", "####", "####", " ## "}};
    }
    return {0, 0, {}};
}

void plotMap(HDC dc, const GlyphMap& m, int x0, int y0, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    for (int y = 0; y < m.height; ++y) {
        std::string_view row = m.rows[static_cast<std::size_t>(y)];
        int x = 0;
        int n = static_cast<int>(row.size());
        while (x < n) {
            if (row[static_cast<std::size_t>(x)] != '#') {
                ++x;
                continue;
            }
            int start = x;
            while (x < n && row[static_cast<std::size_t>(x)] == '#')
                ++x;
            RECT r{x0 + start, y0 + y, x0 + x, y0 + y + 1};
            FillRect(dc, &r, b);
        }
    }
    DeleteObject(b);
}

COLORREF sys(int index) {
    return GetSysColor(index);
}

} // namespace

void fillSolid(HDC dc, const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    fillSolidColor(dc, r, color);
}

void frameSolid(HDC dc, const RECT& r, COLORREF color) {
    hline(dc, r.left, r.right, r.top, color);
    hline(dc, r.left, r.right, r.bottom - 1, color);
    vline(dc, r.left, r.top, r.bottom, color);
    vline(dc, r.right - 1, r.top, r.bottom, color);
}

void hline(HDC dc, int x1, int x2, int y, COLORREF color) {
    fillSolid(dc, {x1, y, x2, y + 1}, color);
}

void vline(HDC dc, int x, int y1, int y2, COLORREF color) {
    fillSolid(dc, {x, y1, x + 1, y2}, color);
}

namespace {

// One bevel ring: top-left in `light`, bottom-right in `dark`.
void bevel(HDC dc, const RECT& r, COLORREF light, COLORREF dark) {
    hline(dc, r.left, r.right - 1, r.top, light);
    vline(dc, r.left, r.top, r.bottom - 1, light);
    hline(dc, r.left, r.right, r.bottom - 1, dark);
    vline(dc, r.right - 1, r.top, r.bottom - 1, dark);
}

RECT shrink(const RECT& r, int n) {
    return {r.left + n, r.top + n, r.right - n, r.bottom - n};
}

} // namespace

RECT drawButtonFrame(HDC dc, const RECT& r0, bool pressed, bool isDefault) {
    RECT r = r0;
    if (isDefault) {
        frameSolid(dc, r, sys(COLOR_WINDOWFRAME));
        r = shrink(r, 1);
    }
    if (pressed) {
        frameSolid(dc, r, isDefault ? sys(COLOR_BTNSHADOW) : sys(COLOR_3DDKSHADOW));
        RECT in = shrink(r, 1);
        if (!isDefault)
            bevel(dc, in, sys(COLOR_BTNSHADOW), sys(COLOR_3DLIGHT));
        RECT face = shrink(in, isDefault ? 0 : 1);
        fillSolid(dc, face, sys(COLOR_BTNFACE));
        return {face.left + 2, face.top + 2, face.right, face.bottom};
    }
    bevel(dc, r, sys(COLOR_BTNHIGHLIGHT), sys(COLOR_3DDKSHADOW));
    RECT in = shrink(r, 1);
    bevel(dc, in, sys(COLOR_3DLIGHT), sys(COLOR_BTNSHADOW));
    RECT face = shrink(in, 1);
    fillSolid(dc, face, sys(COLOR_BTNFACE));
    return face;
}

RECT drawSunkenField(HDC dc, const RECT& r) {
    bevel(dc, r, sys(COLOR_BTNSHADOW), sys(COLOR_BTNHIGHLIGHT));
    RECT in = shrink(r, 1);
    bevel(dc, in, sys(COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT));
    return shrink(in, 1);
}

RECT drawRaisedPanel(HDC dc, const RECT& r) {
    bevel(dc, r, sys(COLOR_3DLIGHT), sys(COLOR_3DDKSHADOW));
    RECT in = shrink(r, 1);
    bevel(dc, in, sys(COLOR_BTNHIGHLIGHT), sys(COLOR_BTNSHADOW));
    return shrink(in, 1);
}

void drawEtchedHLine(HDC dc, int x1, int x2, int y) {
    hline(dc, x1, x2, y, sys(COLOR_BTNSHADOW));
    hline(dc, x1, x2, y + 1, sys(COLOR_BTNHIGHLIGHT));
}

void drawGlyph(HDC dc, const RECT& r, Glyph glyph, COLORREF color, bool disabled) {
    GlyphMap m = mapOf(glyph);
    int x = r.left + (r.right - r.left - m.width) / 2;
    int y = r.top + (r.bottom - r.top - m.height) / 2;
    if (disabled) {
        plotMap(dc, m, x + 1, y + 1, sys(COLOR_BTNHIGHLIGHT));
        plotMap(dc, m, x, y, sys(COLOR_BTNSHADOW));
        return;
    }
    plotMap(dc, m, x, y, color);
}

void drawArrowButton(HDC dc, const RECT& r, Glyph arrow, bool pressed, bool disabled) {
    RECT face;
    if (pressed) {
        frameSolid(dc, r, sys(COLOR_BTNSHADOW));
        face = shrink(r, 1);
        fillSolid(dc, face, sys(COLOR_BTNFACE));
        face = {face.left + 1, face.top + 1, face.right + 1, face.bottom + 1};
    } else {
        bevel(dc, r, sys(COLOR_3DLIGHT), sys(COLOR_3DDKSHADOW));
        RECT in = shrink(r, 1);
        bevel(dc, in, sys(COLOR_BTNHIGHLIGHT), sys(COLOR_BTNSHADOW));
        face = shrink(in, 1);
        fillSolid(dc, face, sys(COLOR_BTNFACE));
    }
    drawGlyph(dc, face, arrow, sys(COLOR_BTNTEXT), disabled);
}

void drawCaptionButton(HDC dc, const RECT& r, Glyph glyph, bool pressed, bool disabled) {
    RECT face = drawButtonFrame(dc, r, false);
    if (pressed) {
        bevel(dc, r, sys(COLOR_3DDKSHADOW), sys(COLOR_BTNHIGHLIGHT));
        RECT in = shrink(r, 1);
        bevel(dc, in, sys(COLOR_BTNSHADOW), sys(COLOR_3DLIGHT));
        face = shrink(in, 1);
        fillSolid(dc, face, sys(COLOR_BTNFACE));
        face = {face.left + 1, face.top + 1, face.right + 1, face.bottom + 1};
    }
    drawGlyph(dc, face, glyph, sys(COLOR_BTNTEXT), disabled);
}

void drawCheckBox(HDC dc, const RECT& r, bool checked, bool disabled, bool pushed) {
    RECT in = drawSunkenField(dc, r);
    fillSolid(dc, in, pushed || disabled ? sys(COLOR_BTNFACE) : sys(COLOR_WINDOW));
    if (checked)
        drawGlyph(dc, in, Glyph::Check, disabled ? sys(COLOR_GRAYTEXT) : sys(COLOR_WINDOWTEXT));
}

void drawRadioButton(HDC dc, const RECT& r, bool checked, bool disabled, bool pushed) {
    // A 12 x 12 circle: dark upper-left arc, light lower-right arc, white inside.
    static constexpr std::array<std::string_view, 12> outer = {
        "    ####    ", "  ##    ##  ", " #        # ", " #        # ",
        "#          #", "#          #", "#          #", "#          #",
        " #        # ", " #        # ", "  ##    ##  ", "    ####    "};
    int x0 = r.left + (r.right - r.left - 12) / 2;
    int y0 = r.top + (r.bottom - r.top - 12) / 2;
    COLORREF inside = pushed || disabled ? sys(COLOR_BTNFACE) : sys(COLOR_WINDOW);
    for (int y = 0; y < 12; ++y) {
        std::string_view row = outer[static_cast<std::size_t>(y)];
        int first = static_cast<int>(row.find('#'));
        int last = static_cast<int>(row.rfind('#'));
        for (int x = first; x <= last; ++x) {
            bool edge = row[static_cast<std::size_t>(x)] == '#';
            bool upperLeft = x + y < 12;
            COLORREF c =
                edge ? (upperLeft ? sys(COLOR_BTNSHADOW) : sys(COLOR_BTNHIGHLIGHT)) : inside;
            fillSolid(dc, {x0 + x, y0 + y, x0 + x + 1, y0 + y + 1}, c);
        }
    }
    if (checked) {
        RECT dot{x0 + 4, y0 + 4, x0 + 8, y0 + 8};
        drawGlyph(dc, dot, Glyph::Bullet, disabled ? sys(COLOR_GRAYTEXT) : sys(COLOR_WINDOWTEXT));
    }
}

void drawScrollTrack(HDC dc, const RECT& r, bool pressed) {
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    // The classic dither of white and button face; a held page area shows dark. Built as one
    // bitmap and copied, which costs one blit instead of a call per pixel.
    std::uint32_t a = pixelFromColorref(pressed ? sys(COLOR_3DDKSHADOW) : sys(COLOR_BTNHIGHLIGHT));
    std::uint32_t b = pixelFromColorref(pressed ? sys(COLOR_BTNSHADOW) : sys(COLOR_SCROLLBAR));
    // On the screen, straight into its pixels.
    if (fillDither(dc, r, colorrefFromPixel(a), colorrefFromPixel(b)))
        return;
    Surface dither;
    dither.resize(w, h, b);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = dither.row(y);
        for (int x = (y + r.left + r.top) & 1; x < w; x += 2)
            row[x] = a;
    }
    HBITMAP bmp = createBitmapFromSurface(dither);
    HDC mem = CreateCompatibleDC(dc);
    if (!bmp || !mem) {
        if (mem)
            DeleteDC(mem);
        if (bmp)
            DeleteObject(bmp);
        fillSolid(dc, r, colorrefFromPixel(b));
        return;
    }
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(dc, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
}

} // namespace platform

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    using namespace platform;
    if (!dc || !rect)
        return FALSE;
    RECT r = *rect;
    auto side = [&](UINT outerOrInner, COLORREF light, COLORREF dark) {
        if (!(edge & outerOrInner))
            return false;
        if (flags & BF_TOP)
            hline(dc, r.left, r.right, r.top, light);
        if (flags & BF_LEFT)
            vline(dc, r.left, r.top, r.bottom, light);
        if (flags & BF_BOTTOM)
            hline(dc, r.left, r.right, r.bottom - 1, dark);
        if (flags & BF_RIGHT)
            vline(dc, r.right - 1, r.top, r.bottom, dark);
        return true;
    };
    auto inset = [&]() {
        if (flags & BF_LEFT)
            ++r.left;
        if (flags & BF_TOP)
            ++r.top;
        if (flags & BF_RIGHT)
            --r.right;
        if (flags & BF_BOTTOM)
            --r.bottom;
    };
    bool flat = flags & (BF_FLAT | BF_MONO);
    COLORREF light = GetSysColor(COLOR_3DLIGHT), hi = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    if (flat) {
        COLORREF c = (flags & BF_MONO) ? GetSysColor(COLOR_WINDOWFRAME) : shadow;
        if (side(BDR_OUTER, c, c))
            inset();
        if (side(BDR_INNER, flags & BF_MONO ? c : GetSysColor(COLOR_BTNFACE),
                 flags & BF_MONO ? c : GetSysColor(COLOR_BTNFACE)))
            inset();
    } else {
        bool drew = false;
        if (edge & BDR_RAISEDOUTER)
            drew = side(BDR_RAISEDOUTER, light, dark);
        else if (edge & BDR_SUNKENOUTER)
            drew = side(BDR_SUNKENOUTER, shadow, hi);
        if (drew)
            inset();
        drew = false;
        if (edge & BDR_RAISEDINNER)
            drew = side(BDR_RAISEDINNER, hi, shadow);
        else if (edge & BDR_SUNKENINNER)
            drew = side(BDR_SUNKENINNER, dark, light);
        if (drew)
            inset();
    }
    if (flags & BF_MIDDLE)
        fillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    using namespace platform;
    if (!dc || !rect)
        return FALSE;
    bool pushed = state & DFCS_PUSHED;
    bool inactive = state & DFCS_INACTIVE;
    UINT kind = state & 0xFF;
    switch (type) {
    case DFC_SCROLL: {
        Glyph g = kind == DFCS_SCROLLUP      ? Glyph::ArrowUp
                  : kind == DFCS_SCROLLLEFT  ? Glyph::ArrowLeft
                  : kind == DFCS_SCROLLRIGHT ? Glyph::ArrowRight
                                             : Glyph::ArrowDown;
        drawArrowButton(dc, *rect, g, pushed, inactive);
        return TRUE;
    }
    case DFC_CAPTION: {
        Glyph g = kind == DFCS_CAPTIONMIN       ? Glyph::Minimize
                  : kind == DFCS_CAPTIONMAX     ? Glyph::Maximize
                  : kind == DFCS_CAPTIONRESTORE ? Glyph::Restore
                                                : Glyph::Close;
        drawCaptionButton(dc, *rect, g, pushed, inactive);
        return TRUE;
    }
    case DFC_BUTTON:
        if (kind & DFCS_BUTTONPUSH)
            drawButtonFrame(dc, *rect, pushed);
        else if (kind & DFCS_BUTTONRADIO)
            drawRadioButton(dc, *rect, state & DFCS_CHECKED, inactive, pushed);
        else
            drawCheckBox(dc, *rect, state & DFCS_CHECKED, inactive, pushed);
        return TRUE;
    case DFC_MENU:
        drawGlyph(dc, *rect,
                  kind == DFCS_MENUCHECK    ? Glyph::Check
                  : kind == DFCS_MENUBULLET ? Glyph::Bullet
                                            : Glyph::MenuArrow,
                  GetSysColor(COLOR_MENUTEXT), inactive);
        return TRUE;
    default:
        return FALSE;
    }
}
