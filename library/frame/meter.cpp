// METER: opens, updates and closes the progress panel; each call draws and returns at once.
#include "filedeck3/exports.h"
#include "frame/library_state.h"
#include "frame/meter_layout.h"
#include "frame/meter_paint.h"
#include "frame/meter_shown.h"
#include "frame/plain_window.h"
#include "frame/signals.h"
#include "win/gdi.h"
#include "win/user.h"

namespace filedeck {

namespace {

int lineHeightOf(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight;
}

HWND openMeter(int left, int top, int width, int barHeight, const char* caption) {
    LibraryState& state = libraryState();
    MeterState& m = state.meter;
    // Measured once per font: a copy opens a meter for every file.
    if (state.meterFont != state.boldFont) {
        state.meterFont = state.boldFont;
        state.meterLineHeight = lineHeightOf(state.boldFont);
    }
    m.lineHeight = state.meterLineHeight;
    m.panelHeight = meterPanelHeight(barHeight, m.lineHeight, caption);
    MeterCaption lines = splitMeterCaption(caption);
    m.firstLine = std::move(lines.firstLine);
    m.secondLine = std::move(lines.secondLine);
    return openPlainWindow(METER_WINDOW, WS_POPUP | WS_BORDER | WS_VISIBLE, left, top, width,
                           m.panelHeight);
}

} // namespace

} // namespace filedeck

LONG METER(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t barHeight,
           LONG percentColour, LONG panelColour, LONG captionColour, std::int16_t percentage,
           LPCSTR caption) {
    using namespace filedeck;
    MeterState& m = libraryState().meter;
    HWND meter = plainWindow(METER_WINDOW);
    const bool opening = percentage == 0 && meter == nullptr;
    if (opening) {
        m.barDrawn = false;
        meter = openMeter(left, top, width, barHeight, caption);
    }
    if (meter == nullptr) {
        return 0; // not open: there is nothing to draw on
    }
    // A loader calls once per line, so most calls repeat the percentage already shown; the
    // window repaints itself from this state when it is uncovered.
    const bool sameBar = !opening && m.barDrawn && m.width == width && m.barHeight == barHeight &&
                         m.percentColour == static_cast<COLORREF>(percentColour) &&
                         m.percentage == percentage && percentage != 100;
    // Mostly the next call only adds a percent: the bar then gains a few columns and its text.
    const bool growing = !opening && m.barDrawn && m.width == width && m.barHeight == barHeight &&
                         m.percentColour == static_cast<COLORREF>(percentColour) &&
                         m.percentage >= 0 && m.percentage < percentage && percentage < 100;
    const int shown = m.percentage;
    m.width = width;
    m.barHeight = barHeight;
    m.percentColour = static_cast<COLORREF>(percentColour);
    m.panelColour = static_cast<COLORREF>(panelColour);
    m.captionColour = static_cast<COLORREF>(captionColour);
    m.percentage = percentage;

    if (!sameBar) {
        HDC dc = GetDC(meter);
        // Looked at before this call draws: whether the screen shows what the last call left.
        const bool known = meterShownHere(meter, dc);
        if (opening) {
            paintMeterOpened(dc, known ? &libraryState().meterShown : nullptr);
        } else if (!growing || !paintMeterGrowth(dc, shown, percentage)) {
            paintMeterBar(dc, percentage);
        }
        if (opening || known) {
            rememberShownMeter(meter, dc, opening);
        } else {
            forgetShownMeter();
        }
        ReleaseDC(meter, dc);
        if (opening) {
            ValidateRect(meter, nullptr); // drawn whole: no repaint of it is due
        }
        m.barDrawn = true;
    }

    if (percentage == 100) {
        pause(18);
        closePlainWindow(METER_WINDOW);
        m.barDrawn = false;
    }
    return 0;
}
