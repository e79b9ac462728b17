/*
 * Changes the system colour for disabled text, in which the dialogs' disabled labels are drawn,
 * and afterwards sets it to the light grey kept in the library's state.
 */
#include "frame/grey_text.h"

#include "frame/library_state.h"
#include "win/gdi.h"
#include "win/user.h"

namespace filedeck {

namespace {

void setDisabledTextColour(COLORREF colour) {
    const int index = COLOR_GRAYTEXT;
    SetSysColors(1, &index, &colour);
}

} // namespace

void setGreyText(COLORREF labelColour) {
    HDC dc = GetDC(nullptr);
    // Without a screen DC the colour is used unmatched.
    const COLORREF nearest = dc != nullptr ? GetNearestColor(dc, labelColour) : labelColour;
    if (dc != nullptr) {
        ReleaseDC(nullptr, dc);
    }
    setDisabledTextColour(nearest);
}

void restoreGreyText() {
    setDisabledTextColour(libraryState().nearest.lightGrey);
}

} // namespace filedeck
