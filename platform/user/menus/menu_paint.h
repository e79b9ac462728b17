// Drawing menus in the Windows 95 look: light grey, black text, grey disabled text with a
// white shadow, the selected item dark blue with white text, the check mark, etched
// separators, the sub-menu arrow and the underlined access letter.
#pragma once

#include "menus/menu_layout.h"

namespace platform::menus {

// Layouts measured with the menu font.
BarLayout measureBar(const Menu& menu, int width);
PopupLayout measurePopup(const Menu& menu);

// `bar` is where the bar goes in the DC's coordinates.
void paintBar(HDC dc, const Menu& menu, const RECT& bar);
// Draws the whole pop-up window (client coordinates, origin at its top-left corner).
void paintPopup(HDC dc, const Menu& menu, const PopupLayout& layout);

} // namespace platform::menus
