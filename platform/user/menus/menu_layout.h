// Where the items of a menu bar and of a pop-up go, in the Windows 95 proportions. Pure:
// text sizes come from the caller.
#pragma once

#include "menus/menu_table.h"

#include <functional>
#include <string_view>
#include <vector>

namespace platform::menus {

// The size of a text in the menu font; `bold` for the default item.
using MeasureText = std::function<SIZE(std::string_view, bool bold)>;

struct MenuMetrics {
    int barLineHeight = 19; // SM_CYMENU
    int barItemPad = 6;     // each side of a bar item's text
    int popupBorder = 3;    // the raised frame and one pixel of air
    int itemMinHeight = 17;
    int separatorHeight = 9;
    int checkColumn = 18; // left of the text: room for the check mark
    int arrowColumn = 18; // right of the text: room for the sub-menu arrow
    int accelGap = 12;    // between the widest text and the accelerator column
};

const MenuMetrics& menuMetrics();

// Rectangles relative to the bar's top-left corner.
struct BarLayout {
    std::vector<RECT> items;
    int height = 0;
};
BarLayout layoutMenuBar(const Menu& menu, int width, const MeasureText& measure,
                        const MenuMetrics& m = menuMetrics());

// Rectangles relative to the pop-up window's top-left corner.
struct PopupItemPlace {
    RECT rect{};
    int accelX = 0; // left edge of the accelerator column, relative to rect.left
};
struct PopupLayout {
    std::vector<PopupItemPlace> items;
    int width = 0;
    int height = 0;
};
PopupLayout layoutPopup(const Menu& menu, const MeasureText& measure,
                        const MenuMetrics& m = menuMetrics());

// The item under a point (same coordinates as the layout), or -1.
int barItemAt(const BarLayout& layout, POINT p);
int popupItemAt(const PopupLayout& layout, POINT p);

} // namespace platform::menus
