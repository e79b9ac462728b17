// Pictures of the meter's fills that every opening, and every full bar, draw alike: painted
// once for a size and colours away from the screen, then copied in one go.
#pragma once

#include "win/types.h"

namespace filedeck {

struct MeterShown;

// The panel with the empty bar as the opening call draws it, without any text. False, drawing
// nothing, where a caption would reach into the bar (the layers must then be drawn in order).
bool copyOpenedMeter(HDC dc);
// The same over a meter that the screen shows as it was left (MeterShown): only the old
// captions' ink and the bar. False, drawing nothing, where copyOpenedMeter would be.
bool copyOpenedMeterOver(HDC dc, const MeterShown& shown);
// The full bar as the call with 100 draws it, without its text.
bool copyFullMeterBar(HDC dc);
// Gives the pictures' bitmaps and drawing surfaces back.
void releaseMeterPictures();

} // namespace filedeck
