// The window that shows an open pop-up menu (class "#32768", as Windows calls it). It paints
// the menu it is given and never takes the focus or activation.
#pragma once

#include "menus/menu_layout.h"

namespace platform::menus {

struct PopupView {
    HMENU menu = nullptr;
    const PopupLayout* layout = nullptr;
};

// `view` must outlive the window.
HWND createPopupWindow(HWND owner, const RECT& screen, const PopupView* view);
void repaintPopupWindow(HWND window);

} // namespace platform::menus
