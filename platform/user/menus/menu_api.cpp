// Building, changing and reading menus: the calls that need no window.
#include "menus/menu_table.h"

#include <algorithm>
#include <cstring>

namespace platform::menus {
namespace {

// The answer for "no such item"; where the result is signed, as in EnableMenuItem, the caller sees
// -1.
constexpr DWORD NO_ITEM = 0xFFFFFFFF;

// The bits an item keeps; the rest of the flags word says how to find or change it.
constexpr UINT ITEM_BITS = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                           MF_MENUBREAK | MF_SEPARATOR | MF_HELP | MF_BITMAP | MF_OWNERDRAW |
                           MF_HILITE;

// Builds the item that AppendMenu, InsertMenu and ModifyMenu describe; nothing for a pop-up
// handle that is not a menu.
std::optional<MenuItem> makeItem(UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    MenuItem item;
    item.flags = flags & ITEM_BITS;
    // A separator returns early and so has no id, text or pop-up, whatever the caller passed.
    if (item.isSeparator()) {
        item.flags &= ~(MF_POPUP | MF_CHECKED);
        return item;
    }
    if (item.isPopup()) {
        item.popup = reinterpret_cast<HMENU>(idNewItem);
        if (!findMenu(item.popup))
            return std::nullopt;
        // The menu becomes a pop-up by being attached, even if CreateMenu made it as a bar.
        findMenu(item.popup)->popup = true;
    } else {
        item.id = static_cast<UINT>(idNewItem);
    }
    // A bitmap or owner-drawn item passes a handle or a value, never a text.
    if (!(item.flags & (MF_BITMAP | MF_OWNERDRAW)) && newItem && !IS_INTRESOURCE(newItem))
        item.text = newItem;
    return item;
}

// The item is looked up by id or by position as flags say, and may sit in a submenu, so it is
// erased from ref->menu and not from the menu passed in.
bool removeItem(HMENU menu, UINT position, UINT flags, bool destroyPopup) {
    auto ref = findItem(menu, position, flags);
    if (!ref)
        return false;
    // The handle must be read before the erase, because ref refers to the item by its index.
    HMENU popup = ref->item().isPopup() ? ref->item().popup : nullptr;
    ref->menu->items.erase(ref->menu->items.begin() + static_cast<std::ptrdiff_t>(ref->index));
    if (popup && destroyPopup)
        destroyMenu(popup);
    return true;
}

} // namespace
} // namespace platform::menus

using namespace platform::menus;

HMENU CreateMenu() {
    return createMenu(false);
}
HMENU CreatePopupMenu() {
    return createMenu(true);
}
BOOL DestroyMenu(HMENU menu) {
    return destroyMenu(menu) ? TRUE : FALSE;
}
BOOL IsMenu(HMENU menu) {
    return findMenu(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    Menu* m = findMenu(menu);
    if (!m)
        return FALSE;
    // The item is built after the menu has been checked, since makeItem already marks an attached
    // menu as a pop-up.
    auto item = makeItem(flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    m->items.push_back(std::move(*item));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    Menu* target = findMenu(menu);
    if (!target)
        return FALSE;
    std::size_t index = target->items.size();
    if (flags & MF_BYPOSITION) {
        // A position past the end appends: position 9 in a menu of 3 items becomes index 3.
        index = std::min<std::size_t>(position, target->items.size());
    } else {
        // By command, the new item goes in front of the one found, in the menu that holds it,
        // which may be a submenu.
        auto ref = findItem(menu, position, MF_BYCOMMAND);
        if (!ref)
            return FALSE;
        target = ref->menu;
        index = ref->index;
    }
    auto item = makeItem(flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index),
                         std::move(*item));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    auto ref = findItem(menu, position, flags);
    if (!ref)
        return FALSE;
    // The new item is built before the old one is touched, so a bad pop-up handle leaves the menu
    // as it was. On success the flags are replaced as a whole: a check mark not given again is
    // gone.
    auto item = makeItem(flags, idNewItem, newItem);
    if (!item)
        return FALSE;
    HMENU old = ref->item().isPopup() ? ref->item().popup : nullptr;
    ref->item() = std::move(*item);
    // The replaced submenu is destroyed, unless the new item uses the same handle and still needs
    // it.
    if (old && old != ref->item().popup)
        destroyMenu(old);
    return TRUE;
}

// Destroys the item's submenu too, so its handle must not be used afterwards.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return removeItem(menu, position, flags, true) ? TRUE : FALSE;
}

// Leaves a submenu alive. Its handle is not returned, so a caller who wants it again asks
// GetSubMenu first.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return removeItem(menu, position, flags, false) ? TRUE : FALSE;
}

// The check argument does two jobs: it says how to find the item and holds the new state. The
// result is the old MF_CHECKED bit or NO_ITEM, so 0 means "was not checked".
DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check) {
    auto ref = findItem(menu, idCheckItem, check);
    if (!ref)
        return NO_ITEM;
    MenuItem& item = ref->item();
    DWORD previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable) {
    auto ref = findItem(menu, idEnableItem, enable);
    if (!ref)
        return static_cast<BOOL>(NO_ITEM);
    MenuItem& item = ref->item();
    UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so passing neither enables the item fully.
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    auto ref = findItem(menu, id, flags);
    if (!ref)
        return NO_ITEM;
    const MenuItem& item = ref->item();
    if (item.isPopup()) {
        const Menu* popup = findMenu(item.popup);
        // The count of a pop-up's items shares the result with the flags: 5 items and MF_POPUP
        // give 0x0510. It is capped at 255 to fit in 8 bits.
        UINT count = popup ? static_cast<UINT>(std::min<std::size_t>(popup->items.size(), 255)) : 0;
        return (count << 8) | (item.flags & 0xFF);
    }
    return item.flags;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    Menu* m = findMenu(menu);
    if (!m)
        return FALSE;
    std::optional<ItemRef> ref;
    // NO_ITEM clears the default. An id found in a submenu is refused, because the default belongs
    // to this menu alone. Both checks come before the clearing, so a failed call keeps the old
    // default.
    if (item != NO_ITEM) {
        ref = findItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
        if (!ref || ref->menu != m)
            return FALSE;
    }
    for (MenuItem& i : m->items)
        i.flags &= ~MF_DEFAULT;
    if (ref)
        ref->item().flags |= MF_DEFAULT;
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
    const Menu* m = findMenu(menu);
    if (!m)
        return NO_ITEM;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].flags & MF_DEFAULT)
            return byPosition ? static_cast<UINT>(i) : m->items[i].id;
    return NO_ITEM;
}

int GetMenuItemCount(HMENU menu) {
    const Menu* m = findMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
    if (pos < 0)
        return NO_ITEM;
    auto ref = findItem(menu, static_cast<UINT>(pos), MF_BYPOSITION);
    // A pop-up item holds a menu handle and no command id, so it is answered like a missing item.
    if (!ref || ref->item().isPopup())
        return NO_ITEM;
    return ref->item().id;
}

HMENU GetSubMenu(HMENU menu, int pos) {
    if (pos < 0)
        return nullptr;
    auto ref = findItem(menu, static_cast<UINT>(pos), MF_BYPOSITION);
    if (!ref || !ref->item().isPopup())
        return nullptr;
    return ref->item().popup;
}

int GetMenuString(HMENU menu, UINT idItem, LPSTR string, int maxCount, UINT flags) {
    auto ref = findItem(menu, idItem, flags);
    if (!ref)
        return 0;
    const std::string& text = ref->item().text;
    // Without a buffer the result is the length the text needs, not counting the closing zero.
    if (!string)
        return static_cast<int>(text.size());
    if (maxCount <= 0)
        return 0;
    // One byte is kept for the closing zero: "Open" with maxCount 3 is copied as "Op" and returns
    // 2.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(maxCount) - 1);
    std::memcpy(string, text.data(), n);
    string[n] = '\0';
    return static_cast<int>(n);
}
