// COMMCTRL: the toolbar.
#pragma once

#include "win/types.h"

#include <cstdint>

// Gives a program the constants, button record and calls for a toolbar. TBBUTTON records go to
// CreateToolbarEx together with the picture strip; the TB_ messages then go to the window it
// returns. The BYTE constants fill a button's fsState and fsStyle, while the DWORD ones are styles
// of the toolbar window.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD CCS_TOP = 0x00000001;
constexpr DWORD CCS_NOMOVEY = 0x00000002;
// A value, not a flag of its own: it equals CCS_TOP | CCS_NOMOVEY, so compare the low two bits as
// a number.
constexpr DWORD CCS_BOTTOM = 0x00000003;
constexpr DWORD CCS_NORESIZE = 0x00000004;
constexpr DWORD CCS_NOPARENTALIGN = 0x00000008;
constexpr DWORD CCS_NODIVIDER = 0x00000040;

// Message numbers from 0x0400 up belong to each window class: 0x0401 sent to a dialog means
// DM_SETDEFID.
constexpr UINT TB_ENABLEBUTTON = 0x0401;
constexpr UINT TB_CHECKBUTTON = 0x0402;
constexpr UINT TB_PRESSBUTTON = 0x0403;
constexpr UINT TB_ISBUTTONENABLED = 0x0409;
constexpr UINT TB_ISBUTTONPRESSED = 0x040B;
constexpr UINT TB_SETSTATE = 0x0411;
constexpr UINT TB_GETSTATE = 0x0412;
constexpr UINT TB_BUTTONCOUNT = 0x0418;
constexpr UINT TB_GETITEMRECT = 0x041D;
constexpr UINT TB_AUTOSIZE = 0x0421;

struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    std::uintptr_t dwData;
    std::intptr_t iString;
};
using LPCTBBUTTON = const TBBUTTON*;

// A toolbar along the parent's top; with a NULL instance `bitmapId` is the HBITMAP strip.
HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmapCount, HINSTANCE instance,
                     std::uintptr_t bitmapId, LPCTBBUTTON buttons, int buttonCount, int buttonWidth,
                     int buttonHeight, int bitmapWidth, int bitmapHeight, UINT recordSize);
void InitCommonControls();
