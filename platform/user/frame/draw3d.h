// The Windows 95 3-D look, drawn in one place: frames, the non-client area, scroll bars and every
// control call these so that a bevel looks the same everywhere. Colours come from the system
// colour table at the time of drawing, so SetSysColors recolours everything on the next paint.
#pragma once

#include "win/types.h"

namespace platform {

// A solid fill in an exact colour (no brush handle needed by the caller).
void fillSolid(HDC dc, const RECT& r, COLORREF color);
// A one-pixel rectangle outline in an exact colour.
void frameSolid(HDC dc, const RECT& r, COLORREF color);
// Lines one pixel wide; x2 and y2 are exclusive as with LineTo.
void hline(HDC dc, int x1, int x2, int y, COLORREF color);
void vline(HDC dc, int x, int y1, int y2, COLORREF color);

// Push-button face: white/black outer bevel, light/grey inner bevel, face filled; pressed draws
// the flat grey-framed look of a held button. A default button gets the extra black frame.
// Returns the content rectangle (where text goes; shifted one pixel when pressed).
RECT drawButtonFrame(HDC dc, const RECT& r, bool pressed, bool isDefault = false);
// Sunken field of edit boxes, list boxes and combo faces (EDGE_SUNKEN); returns the inside.
RECT drawSunkenField(HDC dc, const RECT& r);
// Raised panel (EDGE_RAISED) without fill; returns the inside.
RECT drawRaisedPanel(HDC dc, const RECT& r);
// Etched separator line, as between menu items and group boxes.
void drawEtchedHLine(HDC dc, int x1, int x2, int y);

enum class Glyph {
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Close,
    Minimize,
    Maximize,
    Restore,
    Check,
    MenuArrow,
    Bullet,
};
// Draws a glyph centred in r in the given colour. A disabled glyph is drawn embossed (white
// shadow one pixel down-right, grey on top), as Windows 95 shows it.
void drawGlyph(HDC dc, const RECT& r, Glyph glyph, COLORREF color, bool disabled = false);

// A scroll-bar arrow or combo drop-down button: a button face with an arrow.
void drawArrowButton(HDC dc, const RECT& r, Glyph arrow, bool pressed, bool disabled);
// A caption box (close, minimise, maximise, restore) of the title bar.
void drawCaptionButton(HDC dc, const RECT& r, Glyph glyph, bool pressed, bool disabled);
// Check box square (13 x 13 in Windows 95): sunken white square with an optional check.
void drawCheckBox(HDC dc, const RECT& r, bool checked, bool disabled, bool pushed);
// Radio button circle with an optional dot.
void drawRadioButton(HDC dc, const RECT& r, bool checked, bool disabled, bool pushed);
// The dithered page area of a scroll bar (pressed: the dark dither of a held page click).
void drawScrollTrack(HDC dc, const RECT& r, bool pressed);

} // namespace platform
