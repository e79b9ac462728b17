// The two drawing elements of the meter: the bevel box and the centred text. Coordinates are
// pixels within the window the DC draws on.
#pragma once

#include "win/types.h"

#include <string_view>

namespace filedeck {

enum class BevelStyle { RaisedPanel = 1, SunkenPanel = 2, RaisedGroove = 3, SunkenGroove = 4 };

// Light edges are white and dark ones grey; the sunken styles swap them. Any other style
// draws nothing.
void drawBevelBox(HDC dc, int left, int top, int width, int height, COLORREF colour, int style);

// One line centred both ways in the rectangle, on a transparent background; nothing when a
// coordinate is negative.
void drawCentredText(HDC dc, std::string_view text, COLORREF colour, int left, int top, int width,
                     int height);

} // namespace filedeck
