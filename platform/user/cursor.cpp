// The mouse cursor: its shape follows SetCursor on the host, ShowCursor counts.
#include "wm.h"

#include "platform/host.h"
#include "platform/resources.h"
#include "win/resources.h"

namespace platform::wm {

// Keeps the cursor's handle, show count and clip rectangle in state() and passes shape and
// visibility on to the host. SetCursor and ShowCursor both update the state first and then come
// here, where the cursor is visible only with a non-null handle and a count of at least zero. A
// handle without a known shape appears as the arrow.
void setCursorShapeFor(HCURSOR cursor) {
    if (!hostInstalled())
        return;
    auto& s = state();
    bool visible = cursor != nullptr && s.cursorCount >= 0;
    CursorShape shape = cursorShape(cursor).value_or(CursorShape::Arrow);
    host().setCursor(shape, visible);
}

void setArrowCursor() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

} // namespace platform::wm

using namespace platform;
using namespace platform::wm;

HCURSOR SetCursor(HCURSOR cursor) {
    auto& s = state();
    HCURSOR old = s.cursor;
    if (cursor == old)
        return old;
    s.cursor = cursor;
    setCursorShapeFor(cursor);
    return old;
}

HCURSOR GetCursor() {
    return state().cursor;
}

// Calls nest: from 0, two hides give -2, and one show brings it to -1, still hidden.
int ShowCursor(BOOL show) {
    auto& s = state();
    s.cursorCount += show ? 1 : -1;
    setCursorShapeFor(s.cursor);
    return s.cursorCount;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    *point = state().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    synthesizeMouseMove({x, y});
    return TRUE;
}

// Null lifts the limit and leaves the old rectangle stored but switched off.
BOOL ClipCursor(const RECT* rect) {
    auto& s = state();
    s.clipCursor = rect != nullptr;
    if (rect)
        s.cursorClip = *rect;
    return TRUE;
}
