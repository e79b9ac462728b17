/*
 * Shows the platform's message box with "BorBtn" buttons of 84 by 32 and returns its result
 * unchanged.
 */
#include "platform/msgbox.h"
#include "win/bwcc.h"

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    platform::MessageBoxLook look;
    look.buttonClass = "BorBtn";
    look.buttonWidth = 84;
    look.buttonHeight = 32;
    return platform::showMessageBox(owner, text, caption, style, look);
}
