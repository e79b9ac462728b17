// How the window manager gets device contexts from GDI for drawing on the virtual screen.
#pragma once

#include "platform/region.h"
#include "win/types.h"

namespace platform {

// A DC that draws on the virtual screen with logical (0, 0) at `origin` (screen pixels),
// clipped to `clip` (screen coordinates). Drawing marks the touched screen area dirty.
HDC createDisplayDC(POINT origin, const Region& clip);
// Moves or re-clips a display DC (the window moved, or BeginPaint narrowed it).
void setDisplayDCClip(HDC dc, POINT origin, const Region& clip);
void destroyDisplayDC(HDC dc);
bool isDisplayDC(HDC dc);
// FillRect with a solid brush of `color`, without making one: the frames and 3-D edges draw
// dozens of such rectangles each paint.
bool fillSolidColor(HDC dc, const RECT& rect, COLORREF color);
// Fills a rectangle of a display DC with two colours in a checkerboard: `even` where logical
// x + y is even. False (and nothing drawn) for other DCs.
bool fillDither(HDC dc, const RECT& rect, COLORREF even, COLORREF odd);

} // namespace platform
