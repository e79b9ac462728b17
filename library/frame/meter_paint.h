// Drawing the progress meter from its state.
#pragma once

#include "win/types.h"

namespace filedeck {

// The panel, the empty bar and the captions, as the opening call draws them.
void paintMeterFrame(HDC dc);
// The bar at a percentage, with its text; at 100 the bar is drawn full.
void paintMeterBar(HDC dc, int percentage);
// Everything the last call showed, for a repaint.
void paintMeter(HDC dc);

} // namespace filedeck
