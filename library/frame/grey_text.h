// The disabled-text colour that the dialogs use for their labels. The change is system-wide;
// every way out of a dialog sets it to light grey, not to what it was before.
#pragma once

#include "win/types.h"

namespace filedeck {

// Sets the disabled-text colour to the palette entry nearest the label colour.
void setGreyText(COLORREF labelColour);
void restoreGreyText();

} // namespace filedeck
