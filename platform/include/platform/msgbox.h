// The message box shared by MessageBox and BWCCMessageBox: the same box and modal loop, with
// the buttons made of the given window class.
#pragma once

#include "win/types.h"

namespace platform {

struct MessageBoxLook {
    const char* buttonClass = "Button";
    int buttonWidth = 75;
    int buttonHeight = 23;
    bool buttonText = true; // false: picture buttons without text
};

// Runs the box until a button is chosen; the answer is the button's ID value. Traced on the
// msgbox channel with text, caption, style and answer.
int showMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style, const MessageBoxLook& look);

} // namespace platform
