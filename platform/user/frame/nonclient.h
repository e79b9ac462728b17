// The non-client area: frame, caption with its boxes, the menu bar's place and the window
// scroll bars, in the Windows 95 look. Layout is computed from style and size alone, so hit
// testing and drawing always agree.
#pragma once

#include "wm.h"

namespace platform::wm {

struct NcLayout {
    int frame = 0; // frame thickness on each side
    bool sizing = false;
    RECT caption{}; // the caption band (empty when none)
    RECT sysBox{};  // the small icon that opens the system menu
    RECT minBox{};
    RECT maxBox{};
    RECT closeBox{};
    RECT menuBar{};
    RECT vscroll{};
    RECT hscroll{};
    RECT grip{}; // the square where both scroll bars meet
    RECT client{};
};

// All rectangles in window coordinates (0, 0 at the window's top left).
NcLayout ncLayout(const Window* w);
NcLayout ncLayoutFor(const Window* w, DWORD style, DWORD exStyle, int width, int height);
// The frame, the caption and its boxes alone, without measuring the menu bar (the other
// rectangles are left empty).
NcLayout captionLayout(const Window* w);
int ncHitTest(const Window* w, POINT screenPoint);
// Paints the whole frame now.
void drawFrame(Window* w);
// Paints what activation changes: the caption of a frame already drawn, else the whole frame.
void drawActivation(Window* w);
HDC frameDC(Window* w);
void releaseFrameDC(HDC dc);

// Mouse tracking inside DefWindowProc: caption boxes, moving and sizing.
void trackCaptionBox(HWND hwnd, int hit);
void trackMove(HWND hwnd, POINT start);
void trackSize(HWND hwnd, int hit, POINT start);

// Where the minimised bar of a window sits.
RECT iconicRect(Window* w);
void releaseIconSlot(Window* w);

} // namespace platform::wm
