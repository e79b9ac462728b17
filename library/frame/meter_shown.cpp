/*
 * Keeps a record in the shared library state of where the meter stood on the screen, its sizes,
 * panel colour and caption ink. It is written after a draw and compared with the current meter
 * later, so that an opening can repaint only the differences. Both steps first require the DC to
 * reach the meter's whole inside.
 */
#include "frame/meter_shown.h"

#include "frame/library_state.h"
#include "win/gdi.h"
#include "win/user.h"

#include <algorithm>
#include <optional>
#include <string>

namespace filedeck {

namespace {

// The meter's inside on the screen, where the DC reaches all of it.
std::optional<RECT> wholeInside(HWND meter, HDC dc) {
    RECT inside{};
    RECT clip{};
    // A clip of several rectangles, or one smaller than the client area, means that part of the
    // meter can't be drawn.
    if (!GetClientRect(meter, &inside) || GetClipBox(dc, &clip) != SIMPLEREGION ||
        !EqualRect(&clip, &inside)) {
        return std::nullopt;
    }
    POINT origin{0, 0};
    ClientToScreen(meter, &origin);
    return RECT{origin.x, origin.y, origin.x + inside.right, origin.y + inside.bottom};
}

// Where a caption line centred in its rectangle may have ink: its cells, widened on both sides
// by more than any glyph reaches past its cell, within the rectangle (which clips the text).
RECT lineInk(HDC dc, const std::string& line, int top, const MeterState& m) {
    // An empty rectangle makes copyPart return without copying.
    if (line.empty()) {
        return RECT{0, 0, 0, 0};
    }
    SIZE size{};
    GetTextExtentPoint32(dc, line.c_str(), static_cast<int>(line.size()), &size);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const int boxLeft = 10;
    const int boxRight = m.width - 10;
    // With width 300 and text 100 wide, left is 10 + 180 / 2 = 100. Text wider than the box starts
    // left of it, hence the clamping below.
    const int left = boxLeft + (boxRight - boxLeft - size.cx) / 2;
    const int reach = 2 * tm.tmMaxCharWidth;
    return RECT{std::max(boxLeft, left - reach), top, std::min(boxRight, left + size.cx + reach),
                top + m.lineHeight};
}

} // namespace

bool meterShownHere(HWND meter, HDC dc) {
    const LibraryState& state = libraryState();
    const MeterShown& shown = state.meterShown;
    const MeterState& m = state.meter;
    // The percentage isn't compared, because copyOpenedMeterOver copies the bar anew anyway.
    if (!platform::screenUntouched(shown.watch) || shown.width != m.width ||
        shown.panelHeight != m.panelHeight || shown.barHeight != m.barHeight ||
        shown.panelColour != m.panelColour) {
        return false;
    }
    const std::optional<RECT> inside = wholeInside(meter, dc);
    return inside && EqualRect(&*inside, &shown.client);
}

void rememberShownMeter(HWND meter, HDC dc, bool opening) {
    LibraryState& state = libraryState();
    MeterShown& shown = state.meterShown;
    const std::optional<RECT> inside = wholeInside(meter, dc);
    if (!inside) {
        // The old record no longer describes what the latest draw left.
        shown = MeterShown{};
        return;
    }
    const MeterState& m = state.meter;
    if (opening) {
        // Text extents depend on the selected font, so this must be the one paintMeterCaptions
        // draws with.
        HGDIOBJ oldFont = SelectObject(dc, state.boldFont);
        shown.captionInk[0] = lineInk(dc, m.firstLine, m.lineHeight / 2, m);
        shown.captionInk[1] = lineInk(dc, m.secondLine, static_cast<int>(m.lineHeight * 1.5), m);
        SelectObject(dc, oldFont);
    }
    shown.client = *inside;
    shown.width = m.width;
    shown.panelHeight = m.panelHeight;
    shown.barHeight = m.barHeight;
    shown.panelColour = m.panelColour;
    shown.watch = platform::watchScreen(*inside);
}

void forgetShownMeter() {
    libraryState().meterShown = MeterShown{};
}

} // namespace filedeck
