// The default push button's heavy frame in a dialog follows the focus.
#pragma once

#include "win/types.h"

namespace platform {

// Shows the heavy frame on `focus` when it is a push button of the dialog, else on the dialog's
// default button (DM_GETDEFID). Windows that answer no DM_GETDEFID are left as they are.
void showDefaultFor(HWND dialog, HWND focus);

} // namespace platform
