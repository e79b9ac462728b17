// The menu bar of a window, seen from the screen: where it is and what lies under a point.
#pragma once

#include "win/types.h"

#include <optional>

namespace platform::menus {

RECT barRectOnScreen(HWND window);
std::optional<RECT> barItemRectOnScreen(HWND window, int index);
// The bar item under a screen point (separators do not count), or -1.
int barItemAtScreen(HWND window, POINT screen);
// The bar item whose access letter is `key`, or -1.
int barItemWithMnemonic(HMENU bar, unsigned char key);

} // namespace platform::menus
