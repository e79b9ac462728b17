// The pictures of the BWCC push buttons, drawn to fit any button size.
#pragma once

#include "win/types.h"

namespace platform {

// Draws the picture of the button identifier in r; false when the identifier has none.
bool drawButtonPicture(HDC dc, const RECT& r, int id, bool disabled);

} // namespace platform
