// Drawing the progress meter from its state.
#pragma once

#include "win/types.h"

namespace filedeck {

// The panel, the empty bar and the captions, as the opening call draws them.
void paintMeterFrame(HDC dc);
// The filled part and the rest of the bar at a percentage, with its text.
void paintMeterFill(HDC dc, int percentage);
// As paintMeterFill, and at 100 the full bar over it.
void paintMeterBar(HDC dc, int percentage);
// Everything the last call showed, for a repaint.
void paintMeter(HDC dc);

} // namespace filedeck
