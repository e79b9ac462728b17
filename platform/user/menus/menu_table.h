// The menu handle table: every HMENU names one Menu record here.
#pragma once

#include "win/menu.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::menus {

struct MenuItem {
    UINT flags = 0; // MF_ type and state bits, never MF_BYPOSITION or the action bits
    UINT id = 0;
    HMENU popup = nullptr;
    std::string text;

    bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool isPopup() const { return (flags & MF_POPUP) != 0; }
    bool isInactive() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;  // made by CreatePopupMenu (or loaded as a pop-up)
    bool system = false; // a window's system menu
};

HMENU createMenu(bool popup);
// Null for a handle that is not in the table.
Menu* findMenu(HMENU handle);
// Frees the record and, recursively, the pop-ups its items hold.
bool destroyMenu(HMENU handle);

// The item at a position, or null (no such menu or position).
MenuItem* itemAt(HMENU handle, int index);

// An item found by position, or by command anywhere below the menu (first match, depth
// first, as the user would meet it top to bottom).
struct ItemRef {
    Menu* menu = nullptr;
    HMENU owner = nullptr; // the menu that holds the item
    std::size_t index = 0;
    MenuItem& item() const { return menu->items[index]; }
};
std::optional<ItemRef> findItem(HMENU handle, UINT position, UINT flags);

} // namespace platform::menus
