// Scroll-bar state, geometry and drawing; SetScrollPos and the other calls.
#include "controls/scrollbar.h"
#include "frame/draw3d.h"
#include "frame/nonclient.h"

#include <algorithm>

namespace platform::wm {
namespace {

// Works out where a scroll bar's arrows, track and thumb lie, draws them, and implements the
// scroll calls on the state kept in each Window. The geometry handles both directions with one set
// of sums by working on start and end coordinates along the bar. The calls reach their state
// through barOf, which first runs a pending settle callback, and drawWindowScrollBars does the
// same before it reads the bars. An empty thumb rectangle tells hit testing and drawing that there
// is nothing to drag.
int along(const RECT& r, bool vertical, bool start) {
    return vertical ? (start ? r.top : r.bottom) : (start ? r.left : r.right);
}

// Replaces the extent along the bar with from..to and keeps the extent across it from whole.
RECT span(const RECT& whole, bool vertical, int from, int to) {
    return vertical ? RECT{whole.left, from, whole.right, to}
                    : RECT{from, whole.top, to, whole.bottom};
}

// Gives the last position at which a full page still fits: max 99 with page 10 gives 90. Pages 0
// and 1 both give max itself, and a page larger than the range falls back to min, so the result is
// not below min.
int maxPos(const ScrollBarState& s) {
    int top = s.max - (s.page > 0 ? static_cast<int>(s.page) - 1 : 0);
    return std::max(top, s.min);
}

// One disabled arrow leaves the bar working; it takes both, or an empty range, to turn it off.
bool barEnabled(const ScrollBarState& s) {
    return s.max > s.min && (s.disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
}

} // namespace

// The thumb stays empty unless it can be placed, and the other parts are set in either case. The
// override places the thumb at a position other than s.pos without changing the state.
ScrollGeometry scrollGeometry(const RECT& r, bool vertical, const ScrollBarState& s,
                              const int* thumbPosOverride) {
    ScrollGeometry g;
    g.vertical = vertical;
    g.whole = r;
    int start = along(r, vertical, true);
    int end = along(r, vertical, false);
    int thickness = vertical ? r.right - r.left : r.bottom - r.top;
    // Arrows are square until the bar is shorter than two of them, then they share the length: a
    // bar 16 thick and 20 long gets two arrows of 10 and no track.
    int arrow = std::min(thickness, (end - start) / 2);
    g.arrow1 = span(r, vertical, start, start + arrow);
    g.arrow2 = span(r, vertical, end - arrow, end);
    g.track = span(r, vertical, start + arrow, end - arrow);
    int trackLen = end - start - 2 * arrow;
    int range = s.max - s.min;
    int thumbLen = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    // The thumb takes the share of the track that the page takes of the range, both ends counted.
    // A 200 pixel track with range 0..99 and page 10 gives 200 * 10 / 100 = 20 pixels, and 8 is
    // the least. The product is formed in 64 bits because it can exceed an int.
    if (s.page > 0 && range >= 0)
        thumbLen =
            std::max(8, static_cast<int>(static_cast<long long>(trackLen) * s.page / (range + 1)));
    if (range <= 0 || trackLen < thumbLen || !barEnabled(s))
        return g;
    int pos = thumbPosOverride ? *thumbPosOverride : s.pos;
    int top = maxPos(s);
    int travel = trackLen - thumbLen;
    // With 180 pixels of travel and positions 0..90, position 45 puts the thumb 90 pixels into the
    // track. The clamp keeps an out-of-range override on the track, and the test on top avoids
    // dividing by zero.
    int offset = top > s.min
                     ? static_cast<int>(static_cast<long long>(travel) *
                                        (std::clamp(pos, s.min, top) - s.min) / (top - s.min))
                     : 0;
    int t0 = start + arrow + offset;
    g.thumb = span(r, vertical, t0, t0 + thumbLen);
    return g;
}

// The thumb must be tested before the track, because it lies inside it; what is left of the track
// is then page-up or page-down by the side of the thumb.
ScrollPart scrollPartAt(const ScrollGeometry& g, POINT p) {
    auto in = [&](const RECT& r) { return !rectEmpty(r) && rectContains(r, p.x, p.y); };
    if (in(g.arrow1))
        return ScrollPart::Arrow1;
    if (in(g.arrow2))
        return ScrollPart::Arrow2;
    if (in(g.thumb))
        return ScrollPart::Thumb;
    if (in(g.track)) {
        if (rectEmpty(g.thumb))
            return ScrollPart::None;
        int c = g.vertical ? p.y : p.x;
        return c < along(g.thumb, g.vertical, true) ? ScrollPart::Page1 : ScrollPart::Page2;
    }
    return ScrollPart::None;
}

// The reverse of the offset sum in scrollGeometry; thumbStart is in the same coordinates as g and
// may lie beyond the track, since it is clamped.
int scrollPosFromThumb(const ScrollGeometry& g, const ScrollBarState& s, int thumbStart) {
    int trackStart = along(g.track, g.vertical, true);
    int trackLen = along(g.track, g.vertical, false) - trackStart;
    int thumbLen = along(g.thumb, g.vertical, false) - along(g.thumb, g.vertical, true);
    int travel = trackLen - thumbLen;
    int top = maxPos(s);
    if (travel <= 0 || top <= s.min)
        return s.min;
    int offset = std::clamp(thumbStart - trackStart, 0, travel);
    long long num = static_cast<long long>(offset) * (top - s.min);
    // Adding half the travel rounds to the nearest position: offset 90 of 180 over 90 positions
    // gives (8100 + 90) / 180 = 45, the position that placed it there.
    return s.min + static_cast<int>((num + travel / 2) / travel);
}

void drawScrollBar(HDC dc, const ScrollGeometry& g, const ScrollBarState& s, ScrollPart pressed,
                   bool enabled) {
    bool on = enabled && barEnabled(s);
    bool upOff = !on || (s.disabledArrows & ESB_DISABLE_LTUP);
    bool downOff = !on || (s.disabledArrows & ESB_DISABLE_RTDN);
    drawArrowButton(dc, g.arrow1, g.vertical ? Glyph::ArrowUp : Glyph::ArrowLeft,
                    pressed == ScrollPart::Arrow1, upOff);
    drawArrowButton(dc, g.arrow2, g.vertical ? Glyph::ArrowDown : Glyph::ArrowRight,
                    pressed == ScrollPart::Arrow2, downOff);
    if (rectEmpty(g.thumb)) {
        drawScrollTrack(dc, g.track, false);
        return;
    }
    int ts = along(g.thumb, g.vertical, true);
    int te = along(g.thumb, g.vertical, false);
    // The track is drawn in two pieces around the thumb so that only the side being pressed shows
    // as pressed.
    drawScrollTrack(dc, span(g.track, g.vertical, along(g.track, g.vertical, true), ts),
                    pressed == ScrollPart::Page1);
    drawScrollTrack(dc, span(g.track, g.vertical, te, along(g.track, g.vertical, false)),
                    pressed == ScrollPart::Page2);
    drawButtonFrame(dc, g.thumb, false);
}

// A second call before the first callback has run replaces it, so only the latest one runs.
void settleScrollBarsLater(HWND hwnd, void (*settle)(HWND)) {
    Window* w = findLive(hwnd);
    if (!w)
        return;
    w->settleBars = settle;
    w->ncDirty = true;
}

bool scrollBarsUnsettled(HWND hwnd) {
    Window* w = findLive(hwnd);
    return w && w->settleBars;
}

void settleScrollBars(Window* w) {
    if (!w || !w->settleBars)
        return;
    auto settle = w->settleBars;
    // Cleared before the call, because settle may use the scroll functions, which come back here
    // through barOf and would otherwise recurse without end.
    w->settleBars = nullptr;
    settle(w->hwnd);
}

void drawWindowScrollBars(Window* w, HDC dc) {
    // Must come before ncLayout, so that layout and thumbs are both taken from the settled state.
    settleScrollBars(w);
    NcLayout l = ncLayout(w);
    bool enabled = !(w->style & WS_DISABLED);
    if (!rectEmpty(l.vscroll))
        drawScrollBar(dc, scrollGeometry(l.vscroll, true, w->vbar), w->vbar, ScrollPart::None,
                      enabled);
    if (!rectEmpty(l.hscroll))
        drawScrollBar(dc, scrollGeometry(l.hscroll, false, w->hbar), w->hbar, ScrollPart::None,
                      enabled);
}

} // namespace platform::wm

using namespace platform;
using namespace platform::wm;

namespace {

// Accepts a null window, so callers need only check the result. A scroll-bar control keeps its
// state in vbar whichever way it lies, and SB_BOTH gives null as it names no single bar.
ScrollBarState* barOf(Window* w, int bar) {
    if (!w)
        return nullptr;
    settleScrollBars(w);
    switch (bar) {
    case SB_VERT:
        return &w->vbar;
    case SB_HORZ:
        return &w->hbar;
    case SB_CTL:
        return &w->vbar;
    default:
        return nullptr;
    }
}

// A control repaints through its own invalidated client area, while a window's bars belong to the
// frame, which is drawn at once.
void redraw(Window* w, int bar) {
    if (bar == SB_CTL)
        InvalidateRect(w->hwnd, nullptr, FALSE);
    else if (visibleChain(w))
        drawFrame(w);
}

void showWindowBar(Window* w, int bar, bool show) {
    DWORD bits = bar == SB_VERT   ? WS_VSCROLL
                 : bar == SB_HORZ ? WS_HSCROLL
                                  : WS_VSCROLL | WS_HSCROLL;
    DWORD was = w->style;
    if (show)
        w->style |= bits;
    else
        w->style &= ~bits;
    // The bars take their room from the client area, so a changed style needs a frame change to
    // recompute it; an unchanged one costs nothing.
    if (was != w->style)
        SetWindowPos(w->hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace

// Returns the previous position, so a result of 0 can also mean that there is no such bar.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redrawNow) {
    Window* w = findLive(hwnd);
    ScrollBarState* s = barOf(w, bar);
    if (!s)
        return 0;
    int old = s->pos;
    int top = std::max(s->min, s->max - (s->page > 0 ? static_cast<int>(s->page) - 1 : 0));
    s->pos = std::clamp(pos, s->min, top);
    if (redrawNow && s->pos != old)
        redraw(w, bar);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollBarState* s = barOf(findLive(hwnd), bar);
    return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redrawNow) {
    Window* w = findLive(hwnd);
    ScrollBarState* s = barOf(w, bar);
    if (!s)
        return FALSE;
    s->min = minPos;
    s->max = maxPos;
    // The inner max keeps the bounds in order when maxPos is below minPos, as std::clamp requires.
    s->pos = std::clamp(s->pos, s->min, std::max(s->min, s->max));
    if (bar != SB_CTL) {
        // An empty range takes a window's scroll bar away; a real one brings it back.
        bool wanted = maxPos > minPos;
        DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        // Showing or hiding the bar already goes through a frame change, so this path returns
        // without redraw, and it is taken even when redrawNow is false.
        if (wanted != ((w->style & bit) != 0)) {
            showWindowBar(w, bar, wanted);
            return TRUE;
        }
    }
    if (redrawNow)
        redraw(w, bar);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    ScrollBarState* s = barOf(findLive(hwnd), bar);
    if (!s) {
        if (minPos)
            *minPos = 0;
        if (maxPos)
            *maxPos = 0;
        return FALSE;
    }
    if (minPos)
        *minPos = s->min;
    if (maxPos)
        *maxPos = s->max;
    return TRUE;
}

// Returns the position after clamping, not the old one as SetScrollPos does.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redrawNow) {
    Window* w = findLive(hwnd);
    ScrollBarState* s = barOf(w, bar);
    if (!s || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        s->page = info->nPage;
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    // Clamps even when no position was passed, since a new range or page moves the limit: at
    // position 90 of 0..99, raising the page from 10 to 20 pulls the position back to 80.
    int top = std::max(s->min, s->max - (s->page > 0 ? static_cast<int>(s->page) - 1 : 0));
    s->pos = std::clamp(s->pos, s->min, top);
    if (redrawNow)
        redraw(w, bar);
    return s->pos;
}

// Writes only the fields that fMask asks for and leaves the others as the caller had them.
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    ScrollBarState* s = barOf(findLive(hwnd), bar);
    if (!s || !info)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s->page;
    if (info->fMask & SIF_POS)
        info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s->pos;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    if (bar != SB_VERT && bar != SB_HORZ && bar != SB_BOTH)
        return FALSE;
    showWindowBar(w, bar, show != FALSE);
    return TRUE;
}

// Returns TRUE only if some bar's arrow flags changed, so repeating a call gives FALSE.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    Window* w = findLive(hwnd);
    if (!w)
        return FALSE;
    bool any = false;
    for (int b : {SB_VERT, SB_HORZ, SB_CTL}) {
        bool match =
            static_cast<int>(bar) == b || (bar == SB_BOTH && (b == SB_VERT || b == SB_HORZ));
        if (!match)
            continue;
        ScrollBarState* s = barOf(w, b);
        if (s->disabledArrows != arrows) {
            s->disabledArrows = arrows;
            any = true;
        }
    }
    // SB_VERT also stands for SB_HORZ and SB_BOTH here, because redraw treats everything but
    // SB_CTL as the whole frame.
    if (any)
        redraw(w, static_cast<int>(bar) == SB_CTL ? SB_CTL : SB_VERT);
    // A scroll bar control with both arrows off is a disabled window, and on again when both
    // come back.
    if (static_cast<int>(bar) == SB_CTL &&
        (arrows == ESB_DISABLE_BOTH || arrows == ESB_ENABLE_BOTH))
        EnableWindow(hwnd, arrows == ESB_ENABLE_BOTH ? TRUE : FALSE);
    return any ? TRUE : FALSE;
}
