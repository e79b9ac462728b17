// Drawing the progress meter from its state.
#pragma once

#include "win/types.h"

namespace filedeck {

struct MeterShown;

// The panel, the empty bar and the captions, as the opening call draws them, less what the
// bar at the percentage drawn next by paintMeterBar covers.
void paintMeterFrame(HDC dc, int percentage);
// paintMeterFrame without the captions, and the captions alone.
void paintMeterPanel(HDC dc, int percentage);
void paintMeterCaptions(HDC dc);
// What the opening call draws: the frame and the bar at 0; over what the screen shows of the
// last meter, where it shows that (MeterShown), only what differs.
void paintMeterOpened(HDC dc, const MeterShown* shown = nullptr);
// The filled part and the rest of the bar at a percentage, with its text.
void paintMeterFill(HDC dc, int percentage);
// As paintMeterFill, and at 100 the full bar over it.
void paintMeterBar(HDC dc, int percentage);
// The bar's parts at a percentage as paintMeterBar draws them, without the text; and the text.
void paintMeterBars(HDC dc, int percentage);
void paintMeterPercent(HDC dc, int percentage);
// From a bar drawn whole at from to the same bar at to (from < to < 100): only the columns
// the filled part gained and the percentage text, so the picture is the whole bar at to.
// False, drawing nothing, for a bar too short or too narrow for it.
bool paintMeterGrowth(HDC dc, int from, int to);
// Everything the last call showed, for a repaint.
void paintMeter(HDC dc);

} // namespace filedeck
