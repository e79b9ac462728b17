#include "frame/meter_paint.h"

#include "frame/drawing.h"
#include "frame/library_state.h"
#include "frame/meter_layout.h"
#include "frame/meter_pictures.h"
#include "win/gdi.h"

#include <algorithm>
#include <string>

namespace filedeck {

namespace {

constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);

void drawPercent(HDC dc, const MeterState& m, int percentage) {
    drawCentredText(dc, meterPercentText(percentage), m.percentColour, 9,
                    m.panelHeight - m.barHeight - 7, m.width - 21, m.barHeight - 6);
}

constexpr COLORREF WHITE = RGB(255, 255, 255);

// Fills drawn only inside a rectangle (all corners inclusive), with one brush per colour.
class ClippedFills {
  public:
    ClippedFills(HDC dc, RECT inside) : dc_(dc), inside_(inside) {}
    ClippedFills(const ClippedFills&) = delete;
    ClippedFills& operator=(const ClippedFills&) = delete;
    ~ClippedFills() {
        for (const Brush& b : brushes_) {
            if (b.brush != nullptr) {
                DeleteObject(b.brush);
            }
        }
    }

    void fill(int x1, int y1, int x2, int y2, COLORREF colour) {
        const RECT r{std::max<int>(x1, inside_.left), std::max<int>(y1, inside_.top),
                     std::min<int>(x2, inside_.right) + 1, std::min<int>(y2, inside_.bottom) + 1};
        if (r.right <= r.left || r.bottom <= r.top) {
            return;
        }
        FillRect(dc_, &r, brushOf(colour));
    }

    // The one-pixel outline of a rectangle, as a pen of width 1 draws it.
    void outline(int x1, int y1, int x2, int y2, COLORREF colour) {
        if (x2 < x1 || y2 < y1) {
            return;
        }
        fill(x1, y1, x2, y1, colour);
        fill(x1, y2, x2, y2, colour);
        fill(x1, y1, x1, y2, colour);
        fill(x2, y1, x2, y2, colour);
    }

    // A bevel box of style 3 (raised) or 4 (sunken), as drawBevelBox draws it.
    void bevel(int left, int top, int width, int height, COLORREF colour, bool sunken) {
        const int right = left + width;
        const int bottom = top + height;
        fill(left + 3, top + 3, right - 6, bottom - 6, colour);
        outline(left + 4, top + 4, right - 7, bottom - 7, sunken ? GREY : WHITE);
        outline(left + 3, top + 3, right - 6, bottom - 6, sunken ? WHITE : GREY);
    }

  private:
    struct Brush {
        COLORREF colour = 0;
        HBRUSH brush = nullptr;
    };

    HBRUSH brushOf(COLORREF colour) {
        for (Brush& b : brushes_) {
            if (b.brush != nullptr && b.colour == colour) {
                return b.brush;
            }
            if (b.brush == nullptr) {
                b = {colour, CreateSolidBrush(colour)};
                return b.brush;
            }
        }
        return brushes_[0].brush;
    }

    HDC dc_;
    RECT inside_;
    Brush brushes_[4];
};

// The groove with the filled and the empty part at a fill width, inside a rectangle.
void paintBarInside(HDC dc, const MeterState& m, int fill, RECT inside) {
    ClippedFills f(dc, inside);
    const int y = meterBarTop(m.panelHeight, m.barHeight);
    f.bevel(6, y, m.width - 12, m.barHeight + 6, LIGHT_GREY, true);
    f.bevel(6, y, fill + 6, m.barHeight + 6, GREY, false);
    f.bevel(fill + 6, y, m.width - 15 - fill, m.barHeight + 6, LIGHT_GREY, true);
}

// The raised panel as drawBevelBox draws it, its fill leaving out a rectangle (corners
// inclusive) that is drawn whole afterwards and lies clear of the panel's edges.
void paintPanelAround(HDC dc, const MeterState& m, RECT hole) {
    ClippedFills f(dc, RECT{0, 0, m.width, m.panelHeight});
    const int right = m.width;
    const int bottom = m.panelHeight;
    f.fill(0, 0, right, hole.top - 1, m.panelColour);
    f.fill(0, hole.bottom + 1, right, bottom, m.panelColour);
    f.fill(0, hole.top, hole.left - 1, hole.bottom, m.panelColour);
    f.fill(hole.right + 1, hole.top, right, hole.bottom, m.panelColour);
    // The edges as lines without their last points draw them: light left and top, dark
    // right and bottom.
    f.fill(3, 4, 3, bottom - 6, WHITE);
    f.fill(3, 3, right - 7, 3, WHITE);
    f.fill(right - 6, 3, right - 6, bottom - 7, GREY);
    f.fill(4, bottom - 6, right - 6, bottom - 6, GREY);
}

// The empty groove, only in the columns from x1 to x2.
void paintGrooveColumns(HDC dc, const MeterState& m, int x1, int x2) {
    const int y = meterBarTop(m.panelHeight, m.barHeight);
    ClippedFills f(dc, RECT{std::max(x1, 9), y, x2, y + m.barHeight + 6});
    f.bevel(6, y, m.width - 12, m.barHeight + 6, LIGHT_GREY, true);
}

// The filled part and the rest of the bar at a percentage.
void paintBarParts(HDC dc, int percentage) {
    const MeterState& m = libraryState().meter;
    const int y = meterBarTop(m.panelHeight, m.barHeight);
    const int fill = meterFillWidth(m.width, percentage);
    drawBevelBox(dc, 6, y, fill + 6, m.barHeight + 6, GREY, 3);
    drawBevelBox(dc, fill + 6, y, m.width - 15 - fill, m.barHeight + 6, LIGHT_GREY, 4);
}

int percentTextWidth(HDC dc, int percentage) {
    const std::string text = meterPercentText(percentage);
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

} // namespace

void paintMeterPanel(HDC dc, int percentage) {
    const MeterState& m = libraryState().meter;
    const int y = meterBarTop(m.panelHeight, m.barHeight);
    if (m.width >= 30 && m.barHeight >= 3 && percentage >= 0 && percentage <= 100) {
        // Each pixel once: the panel around the groove, and of the groove only what the bar
        // at this percentage leaves uncovered.
        paintPanelAround(dc, m, RECT{9, y + 3, m.width - 12, y + m.barHeight});
        if (percentage < 100) {
            const int fill = meterFillWidth(m.width, percentage);
            paintGrooveColumns(dc, m, fill + 7, fill + 8);
            paintGrooveColumns(dc, m, m.width - 14, m.width - 12);
        }
    } else {
        drawBevelBox(dc, 0, 0, m.width, m.panelHeight, m.panelColour, 1);
        drawBevelBox(dc, 6, y, m.width - 12, m.barHeight + 6, LIGHT_GREY, 4);
    }
}

void paintMeterCaptions(HDC dc) {
    const MeterState& m = libraryState().meter;
    HGDIOBJ oldFont = SelectObject(dc, libraryState().boldFont);
    if (!m.firstLine.empty()) {
        drawCentredText(dc, m.firstLine, m.captionColour, 10, m.lineHeight / 2, m.width - 20,
                        m.lineHeight);
    }
    if (!m.secondLine.empty()) {
        drawCentredText(dc, m.secondLine, m.captionColour, 10, static_cast<int>(m.lineHeight * 1.5),
                        m.width - 20, m.lineHeight);
    }
    SelectObject(dc, oldFont);
}

void paintMeterFrame(HDC dc, int percentage) {
    paintMeterPanel(dc, percentage);
    paintMeterCaptions(dc);
}

void paintMeterOpened(HDC dc, const MeterShown* shown) {
    // The fills come alike at every opening of the same meter: copied from their picture,
    // with the texts drawn over them.
    if ((shown != nullptr && copyOpenedMeterOver(dc, *shown)) || copyOpenedMeter(dc)) {
        paintMeterCaptions(dc);
        paintMeterPercent(dc, 0);
        return;
    }
    paintMeterFrame(dc, 0);
    paintMeterBar(dc, 0);
}

void paintMeterBars(HDC dc, int percentage) {
    if (percentage != 100) {
        paintBarParts(dc, percentage);
        return;
    }
    // Full, the raised bar covers both parts of the groove: they need not be drawn first.
    const MeterState& m = libraryState().meter;
    drawBevelBox(dc, 6, meterBarTop(m.panelHeight, m.barHeight), m.width - 12, m.barHeight + 6,
                 GREY, 3);
}

void paintMeterPercent(HDC dc, int percentage) {
    HGDIOBJ oldFont = SelectObject(dc, libraryState().boldFont);
    drawPercent(dc, libraryState().meter, percentage);
    SelectObject(dc, oldFont);
}

void paintMeterFill(HDC dc, int percentage) {
    paintBarParts(dc, percentage);
    paintMeterPercent(dc, percentage);
}

void paintMeterBar(HDC dc, int percentage) {
    if (percentage != 100) {
        paintMeterFill(dc, percentage);
        return;
    }
    // Every full bar of the same meter looks alike: copied from its picture where it has one.
    if (!copyFullMeterBar(dc)) {
        paintMeterBars(dc, 100);
    }
    paintMeterPercent(dc, 100);
}

bool paintMeterGrowth(HDC dc, int from, int to) {
    const MeterState& m = libraryState().meter;
    const int oldFill = meterFillWidth(m.width, from);
    const int f = meterFillWidth(m.width, to);
    // Both bars with every edge of both parts in place; else the whole bar is drawn.
    if (oldFill < 6 || f + 12 > m.width - 16 || m.barHeight < 12) {
        return false;
    }
    HGDIOBJ oldFont = SelectObject(dc, libraryState().boldFont);
    const int top = meterBarTop(m.panelHeight, m.barHeight) + 3; // the groove's outer edge
    const int bottom = top + m.barHeight - 3;                    // its lower outer edge
    // Under the old text: the wider of both texts, centred in the text's rectangle, with a
    // margin for the rounding of the centring.
    const int textWidth = std::max(percentTextWidth(dc, from), percentTextWidth(dc, to));
    const int centre2 = 9 + 9 + m.width - 21; // twice the centre of the text's rectangle
    const int textLeft = std::max(9, (centre2 - textWidth) / 2 - 3);
    const int textRight = std::min(m.width - 12, (centre2 + textWidth + 1) / 2 + 3);
    {
        ClippedFills fills(dc, RECT{0, 0, m.width, m.panelHeight});
        if (textRight <= f + 4) { // inside the filled part
            fills.fill(textLeft, top, textRight, bottom, GREY);
            fills.fill(textLeft, top + 1, textRight, top + 1, WHITE);
            fills.fill(textLeft, bottom - 1, textRight, bottom - 1, WHITE);
        } else if (textLeft >= f + 11) { // inside the empty part
            fills.fill(textLeft, top, textRight, bottom, WHITE);
            fills.fill(textLeft, top + 1, textRight, bottom - 1, GREY);
            fills.fill(textLeft, top + 2, textRight, bottom - 2, LIGHT_GREY);
        } else {
            paintBarInside(dc, m, f, RECT{textLeft, top, textRight, bottom});
        }
        if (f != oldFill) {
            // From the light edge of the old filled part to the dark edge of the new empty
            // part; elsewhere in the groove both bars look alike. The filled part: its
            // interior and outer edge, then its light inner edge.
            const int left = oldFill + 5;
            fills.fill(left, top, f + 6, bottom, GREY);
            fills.fill(left, top + 1, f + 5, top + 1, WHITE);
            fills.fill(left, bottom - 1, f + 5, bottom - 1, WHITE);
            fills.fill(f + 5, top + 1, f + 5, bottom - 1, WHITE);
            // Two columns of the groove, then the left edges of the empty part.
            fills.fill(f + 7, top, f + 10, bottom, WHITE);
            fills.fill(f + 7, top + 1, f + 8, bottom - 1, GREY);
            fills.fill(f + 7, top + 2, f + 8, bottom - 2, LIGHT_GREY);
            fills.fill(f + 10, top + 1, f + 10, bottom - 1, GREY);
        }
    }
    drawPercent(dc, m, to);
    SelectObject(dc, oldFont);
    return true;
}

void paintMeter(HDC dc) {
    const int percentage = libraryState().meter.percentage;
    paintMeterFrame(dc, percentage);
    paintMeterBar(dc, percentage);
}

} // namespace filedeck
