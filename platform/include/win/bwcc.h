// The BWCC control library: its message box and the picture push buttons of class "BorBtn".
#pragma once

#include "win/types.h"

// A message box in the BWCC look: picture buttons (OK check, Cancel cross, ...).
int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
