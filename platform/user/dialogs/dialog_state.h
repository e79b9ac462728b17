// What the dialog manager keeps for a dialog (its default button, the control that had the
// focus) goes with the dialog's window, whatever that window's procedure passes on.
#pragma once

#include "win/types.h"

namespace platform {

void forgetDialogState(HWND dialog);

} // namespace platform
