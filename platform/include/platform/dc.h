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

} // namespace platform
