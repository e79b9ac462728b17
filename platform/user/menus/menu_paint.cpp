/*
 * Measures and draws the menu bar and pop-up menus with GDI. Measuring and painting both go
 * through MenuFonts and the measurer built on it, so the places worked out by the layout code fit
 * the text drawn later. The bar is laid out afresh on each paint, while a pop-up is painted from a
 * layout the caller passes in. Helpers measure and draw with whatever font is selected at that
 * moment, so an item's font has to be chosen before its text is placed.
 */
#include "menus/menu_paint.h"

#include "frame/draw3d.h"
#include "menus/menu_label.h"

#include "win/gdi.h"
#include "win/user.h"

namespace platform::menus {
namespace {

HFONT menuFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The menu font selected into a DC for as long as the record lives, with its bold face for
// the default item.
class MenuFonts {
  public:
    // The bold face is created here and owned by this object; a failed creation leaves it null,
    // and use() then falls back to the normal font. The negative height asks for a character
    // height of 11 units without internal leading.
    explicit MenuFonts(HDC dc)
        : dc_(dc), bold_(CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    VARIABLE_PITCH | FF_SWISS, "MS Sans Serif")),
          old_(SelectObject(dc, menuFont())) {}
    ~MenuFonts() {
        // The old font goes back first, because a GDI font must not be deleted while it is
        // selected into a DC.
        SelectObject(dc_, old_);
        if (bold_)
            DeleteObject(bold_);
    }
    // A copy would delete the same bold font a second time.
    MenuFonts(const MenuFonts&) = delete;
    MenuFonts& operator=(const MenuFonts&) = delete;

    void use(bool bold) const { SelectObject(dc_, bold && bold_ ? bold_ : menuFont()); }
    HDC dc() const { return dc_; }

  private:
    HDC dc_;
    HFONT bold_;
    HGDIOBJ old_;
};

class ScreenDC {
  public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, dc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return dc_; }

  private:
    HDC dc_;
};

SIZE extent(HDC dc, std::string_view text) {
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
    // Empty text may measure with no height, so the font's own height is used and the item keeps a
    // full line.
    if (size.cy == 0) {
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        size.cy = tm.tmHeight;
    }
    return size;
}

// The returned function holds a reference to fonts and must not outlive it. It selects the normal
// font again after each call, so a bold item does not affect the next measurement.
MeasureText measurer(const MenuFonts& fonts) {
    return [&fonts](std::string_view text, bool bold) {
        fonts.use(bold);
        SIZE size = extent(fonts.dc(), text);
        fonts.use(false);
        return size;
    };
}

// One line of item text at (x, y) with its access letter underlined.
void drawLabelText(HDC dc, int x, int y, const MenuLabel& label, COLORREF color) {
    SetTextColor(dc, color);
    TextOut(dc, x, y, label.text.data(), static_cast<int>(label.text.size()));
    if (label.underline < 0)
        return;
    auto at = static_cast<std::size_t>(label.underline);
    // The underline spans the difference between two prefix widths: for "Exit" with underline 1 it
    // runs from the width of "E" to the width of "Ex".
    int from = x + extent(dc, std::string_view(label.text).substr(0, at)).cx;
    int to = x + extent(dc, std::string_view(label.text).substr(0, at + 1)).cx;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    hline(dc, from, to, y + tm.tmAscent + 1, color);
}

void drawAccelText(HDC dc, int x, int y, const std::string& text, COLORREF color) {
    SetTextColor(dc, color);
    TextOut(dc, x, y, text.data(), static_cast<int>(text.size()));
}

struct ItemColors {
    COLORREF text;
    bool embossed; // disabled, not selected: white shadow under grey text
};

ItemColors colorsFor(const MenuItem& item) {
    bool selected = item.flags & MF_HILITE;
    // A selected inactive item stays grey but loses the shadow, as it lies on the highlight
    // colour.
    if (item.isInactive())
        return {GetSysColor(COLOR_GRAYTEXT), !selected};
    return {GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT), false};
}

int textTop(HDC dc, const RECT& r) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // Centres the line by the selected font: a rectangle from 20 to 38 and a height of 13 give 20
    // + (18 - 13) / 2 = 22.
    return r.top + (r.bottom - r.top - tm.tmHeight) / 2;
}

void paintBackground(HDC dc, const MenuItem& item, const RECT& r) {
    fillSolid(dc, r, GetSysColor(item.flags & MF_HILITE ? COLOR_HIGHLIGHT : COLOR_MENU));
}

} // namespace

BarLayout measureBar(const Menu& menu, int width) {
    // Declared before the fonts so that it is destroyed after them; the old font is put back while
    // the DC is still held.
    ScreenDC screen;
    MenuFonts fonts(screen.get());
    return layoutMenuBar(menu, width, measurer(fonts));
}

PopupLayout measurePopup(const Menu& menu) {
    ScreenDC screen;
    MenuFonts fonts(screen.get());
    return layoutPopup(menu, measurer(fonts));
}

void paintBar(HDC dc, const Menu& menu, const RECT& bar) {
    MenuFonts fonts(dc);
    SetBkMode(dc, TRANSPARENT);
    fillSolid(dc, bar, GetSysColor(COLOR_MENU));
    BarLayout layout = layoutMenuBar(menu, bar.right - bar.left, measurer(fonts));
    const MenuMetrics& m = menuMetrics();
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (item.isSeparator())
            continue;
        RECT r = layout.items[i];
        OffsetRect(&r, bar.left, bar.top);
        // A wrapped row that starts below the given rectangle ends the painting.
        if (r.top >= bar.bottom)
            break;
        paintBackground(dc, item, r);
        fonts.use(item.flags & MF_DEFAULT);
        MenuLabel label = parseMenuLabel(item.text);
        ItemColors colors = colorsFor(item);
        int x = r.left + m.barItemPad;
        int y = textTop(dc, r);
        // The shadow goes one pixel right and down and is drawn first, so the grey text lies on
        // top of it.
        if (colors.embossed)
            drawLabelText(dc, x + 1, y + 1, label, GetSysColor(COLOR_3DHILIGHT));
        drawLabelText(dc, x, y, label, colors.text);
    }
}

void paintPopup(HDC dc, const Menu& menu, const PopupLayout& layout) {
    MenuFonts fonts(dc);
    SetBkMode(dc, TRANSPARENT);
    RECT frame{0, 0, layout.width, layout.height};
    fillSolid(dc, frame, GetSysColor(COLOR_MENU));
    drawRaisedPanel(dc, frame);
    const MenuMetrics& m = menuMetrics();
    // Bounded by both lists, since the menu may have gained or lost items after the layout was
    // measured.
    for (std::size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const PopupItemPlace& place = layout.items[i];
        const RECT& r = place.rect;
        if (item.isSeparator()) {
            drawEtchedHLine(dc, r.left + 1, r.right - 1, (r.top + r.bottom) / 2 - 1);
            continue;
        }
        paintBackground(dc, item, r);
        fonts.use(item.flags & MF_DEFAULT);
        MenuLabel label = parseMenuLabel(item.text);
        ItemColors colors = colorsFor(item);
        int y = textTop(dc, r);
        int x = r.left + m.checkColumn;
        int accelX = r.left + place.accelX;
        if (label.accelRight)
            accelX = r.right - m.arrowColumn - extent(dc, label.accel).cx;
        RECT check{r.left, r.top, r.left + m.checkColumn, r.bottom};
        RECT arrow{r.right - m.arrowColumn, r.top, r.right, r.bottom};
        if (colors.embossed) {
            COLORREF shadow = GetSysColor(COLOR_3DHILIGHT);
            drawLabelText(dc, x + 1, y + 1, label, shadow);
            if (!label.accel.empty())
                drawAccelText(dc, accelX + 1, y + 1, label.accel, shadow);
        }
        drawLabelText(dc, x, y, label, colors.text);
        if (!label.accel.empty())
            drawAccelText(dc, accelX, y, label.accel, colors.text);
        if (item.flags & MF_CHECKED)
            drawGlyph(dc, check, Glyph::Check, colors.text, colors.embossed);
        if (item.isPopup())
            drawGlyph(dc, arrow, Glyph::MenuArrow, colors.text, colors.embossed);
    }
}

} // namespace platform::menus
