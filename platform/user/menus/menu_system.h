// The system menu each window keeps (GetSystemMenu), and the state of its items.
#pragma once

#include "win/types.h"

namespace platform::menus {

// The window's system menu, made on first use; null for a window without WS_SYSMENU.
HMENU systemMenuOf(HWND window);
// Greys what the window's state does not allow (Restore of a normal window, Size without a
// sizing border, ...), as the menu opens.
void updateSystemMenu(HWND window, HMENU menu);
void forgetSystemMenu(HWND window);
// Whether the program greyed SC_CLOSE in the window's system menu (only a menu it asked for
// can be).
bool systemCloseGreyed(HWND window);
// Screen point below the system-menu box, where its pop-up opens.
POINT systemMenuPoint(HWND window);

} // namespace platform::menus
