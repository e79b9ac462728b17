#include "frame/meter_paint.h"

#include "frame/drawing.h"
#include "frame/library_state.h"
#include "frame/meter_layout.h"
#include "win/gdi.h"

namespace filedeck {

namespace {

constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);

void drawPercent(HDC dc, const MeterState& m, int percentage) {
    drawCentredText(dc, meterPercentText(percentage), m.percentColour, 9,
                    m.panelHeight - m.barHeight - 7, m.width - 21, m.barHeight - 6);
}

} // namespace

void paintMeterFrame(HDC dc) {
    const MeterState& m = libraryState().meter;
    HGDIOBJ oldFont = SelectObject(dc, libraryState().boldFont);
    drawBevelBox(dc, 0, 0, m.width, m.panelHeight, m.panelColour, 1);
    drawBevelBox(dc, 6, meterBarTop(m.panelHeight, m.barHeight), m.width - 12, m.barHeight + 6,
                 LIGHT_GREY, 4);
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

void paintMeterFill(HDC dc, int percentage) {
    const MeterState& m = libraryState().meter;
    HGDIOBJ oldFont = SelectObject(dc, libraryState().boldFont);
    const int y = meterBarTop(m.panelHeight, m.barHeight);
    const int fill = meterFillWidth(m.width, percentage);
    drawBevelBox(dc, 6, y, fill + 6, m.barHeight + 6, GREY, 3);
    drawBevelBox(dc, fill + 6, y, m.width - 15 - fill, m.barHeight + 6, LIGHT_GREY, 4);
    drawPercent(dc, m, percentage);
    SelectObject(dc, oldFont);
}

void paintMeterBar(HDC dc, int percentage) {
    paintMeterFill(dc, percentage);
    const MeterState& m = libraryState().meter;
    HGDIOBJ oldFont = SelectObject(dc, libraryState().boldFont);
    const int y = meterBarTop(m.panelHeight, m.barHeight);
    if (percentage == 100) {
        drawBevelBox(dc, 6, y, m.width - 12, m.barHeight + 6, GREY, 3);
        drawPercent(dc, m, 100);
    }
    SelectObject(dc, oldFont);
}

void paintMeter(HDC dc) {
    paintMeterFrame(dc);
    paintMeterBar(dc, libraryState().meter.percentage);
}

} // namespace filedeck
