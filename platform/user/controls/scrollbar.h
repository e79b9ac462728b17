// Scroll bars, both the window's own (WS_VSCROLL, WS_HSCROLL in the frame) and the
// "scrollbar" control: geometry, drawing and mouse tracking with the WM_VSCROLL codes.
#pragma once

#include "wm.h"

namespace platform::wm {

enum class ScrollPart { None, Arrow1, Page1, Thumb, Page2, Arrow2 };

struct ScrollGeometry {
    bool vertical = true;
    RECT whole{};
    RECT arrow1{}; // up or left
    RECT arrow2{}; // down or right
    RECT track{};  // between the arrows
    RECT thumb{};  // empty when there is no room for it
};

ScrollGeometry scrollGeometry(const RECT& r, bool vertical, const ScrollBarState& s,
                              const int* thumbPosOverride = nullptr);
ScrollPart scrollPartAt(const ScrollGeometry& g, POINT p);
// The position a thumb dragged to `coord` (along the bar) stands for.
int scrollPosFromThumb(const ScrollGeometry& g, const ScrollBarState& s, int thumbStart);
void drawScrollBar(HDC dc, const ScrollGeometry& g, const ScrollBarState& s, ScrollPart pressed,
                   bool enabled);
// Tracks the left button on a scroll bar: bar is SB_VERT or SB_HORZ for a window's own bars
// (messages go to the window), SB_CTL for a scroll-bar control (to its parent).
void trackScrollBar(HWND hwnd, int bar, POINT screenPoint);
void registerScrollBarClass();
// Draws a window's own bars now.
void drawWindowScrollBars(Window* w, HDC windowDC);
// For a window whose bars follow its content at a high rate (a list being filled): `settle`
// sets the bars, without drawing, once before they are next read, set, tracked or drawn, so
// that every answer stays what setting them at once would give. Marks the frame for painting.
void settleScrollBarsLater(HWND hwnd, void (*settle)(HWND));
bool scrollBarsUnsettled(HWND hwnd);
// Runs a pending settle now.
void settleScrollBars(Window* w);

} // namespace platform::wm
