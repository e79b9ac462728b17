// What the combobox needs of its drop-down list box beyond the Windows messages.
#pragma once

#include "win/types.h"

namespace platform {

// Private messages of "listbox" (in a range Windows leaves unused).
// LBP_SETNOTIFY: wParam the window that gets the notifications instead of the parent.
constexpr UINT LBP_SETNOTIFY = 0x01F0;
// LBP_MODEL: returns the ListModel* of the list box.
constexpr UINT LBP_MODEL = 0x01F1;
// The notification a drop-down list sends when the mouse button is released over it.
constexpr WORD LBNP_CHOSEN = 0x7F01;
// A drop-down list holds the mouse while open: a press outside it, and a release that ends
// no choice (the one that opened it), are told to the combo box.
constexpr WORD LBNP_PRESSEDOUTSIDE = 0x7F02;
constexpr WORD LBNP_RELEASED = 0x7F03;

} // namespace platform
