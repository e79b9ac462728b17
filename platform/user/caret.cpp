// The caret of a text field: an inverted bar that blinks on the tick clock.
#include "caret.h"
#include "wm.h"

#include "win/gdi.h"

namespace platform::wm {
namespace {

// The caret is one shared record in state(), drawn by inverting its rectangle, so a second
// inversion restores the pixels and the drawn flag must always match the screen. erase and
// drawIfShown guard the inversion with that flag, while caretTick flips it when the blink time
// comes. The public calls change position or hide level around these helpers.
void invert() {
    auto& c = state().caret;
    HDC dc = GetDC(c.owner);
    if (!dc)
        return;
    RECT r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
    InvertRect(dc, &r);
    ReleaseDC(c.owner, dc);
    c.drawn = !c.drawn;
}

void erase() {
    if (state().caret.drawn)
        invert();
}

void drawIfShown() {
    auto& c = state().caret;
    if (c.owner && c.hideLevel == 0 && !c.drawn) {
        invert();
        // The full blink time starts again here, so a caret that was just shown or moved stays
        // visible for a whole period.
        c.nextBlink = now() + state().caretBlinkMs;
    }
}

} // namespace

void caretHideForPaint(HWND hwnd) {
    if (state().caret.owner == hwnd)
        erase();
}

void caretShowAfterPaint(HWND hwnd) {
    if (state().caret.owner == hwnd)
        drawIfShown();
}

void caretTick() {
    auto& c = state().caret;
    if (!c.owner || c.hideLevel != 0 || !findLive(c.owner))
        return;
    std::uint64_t t = now();
    if (t < c.nextBlink)
        return;
    invert();
    // Counted from the current time, so a late tick gives no burst of catch-up blinks: with 500
    // ms, a tick at 1530 sets 2030.
    c.nextBlink = t + state().caretBlinkMs;
}

bool caretNextBlink(std::uint64_t& at) {
    auto& c = state().caret;
    if (!c.owner || c.hideLevel != 0)
        return false;
    at = c.nextBlink;
    return true;
}

void caretWindowGone(HWND hwnd) {
    auto& c = state().caret;
    if (c.owner == hwnd) {
        c = Caret{};
    }
}

} // namespace platform::wm

using namespace platform::wm;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!findLive(hwnd))
        return FALSE;
    DestroyCaret();
    auto& c = state().caret;
    c.owner = hwnd;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.pos = {0, 0};
    // A new caret starts hidden; the first ShowCaret brings the level to 0 and draws it.
    c.hideLevel = 1;
    c.drawn = false;
    return TRUE;
}

BOOL DestroyCaret() {
    auto& c = state().caret;
    if (!c.owner)
        return FALSE;
    // A window that is gone has no pixels to restore, so only the record is reset.
    if (findLive(c.owner))
        erase();
    c = Caret{};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    auto& c = state().caret;
    if (!c.owner || (hwnd && hwnd != c.owner))
        return FALSE;
    // Hides add up but shows do not: two HideCaret calls need two ShowCaret calls, while extra
    // shows stop at 0.
    if (c.hideLevel > 0)
        --c.hideLevel;
    drawIfShown();
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    auto& c = state().caret;
    if (!c.owner || (hwnd && hwnd != c.owner))
        return FALSE;
    erase();
    ++c.hideLevel;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    auto& c = state().caret;
    if (!c.owner)
        return FALSE;
    if (c.pos.x == x && c.pos.y == y)
        return TRUE;
    bool was = c.drawn;
    // Must come before the position changes, since the inversion uses c.pos to find the old bar.
    erase();
    c.pos = {x, y};
    if (was || c.hideLevel == 0)
        drawIfShown();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
    auto& c = state().caret;
    if (!point || !c.owner)
        return FALSE;
    *point = c.pos;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return state().caretBlinkMs;
}

BOOL SetCaretBlinkTime(UINT ms) {
    if (ms == 0)
        return FALSE;
    state().caretBlinkMs = ms;
    return TRUE;
}
