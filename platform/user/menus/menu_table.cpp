#include "menus/menu_table.h"

#include <memory>
#include <unordered_map>

namespace platform::menus {
namespace {

struct Table {
    std::unordered_map<std::uintptr_t, std::unique_ptr<Menu>> menus;
    std::uintptr_t next = 0x00A10000;
};

Table& table() {
    static Table t;
    return t;
}

std::uintptr_t key(HMENU handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

// Menus nest only as deep as a user can follow; the limit also stops a menu that was made
// to hold itself.
constexpr int MAX_DEPTH = 16;

void destroyTree(HMENU handle, int depth) {
    auto& menus = table().menus;
    auto it = menus.find(key(handle));
    if (it == menus.end())
        return;
    std::unique_ptr<Menu> menu = std::move(it->second);
    menus.erase(it);
    if (depth >= MAX_DEPTH)
        return;
    for (const MenuItem& item : menu->items)
        if (item.isPopup())
            destroyTree(item.popup, depth + 1);
}

std::optional<ItemRef> findByCommand(HMENU handle, UINT id, int depth) {
    Menu* menu = findMenu(handle);
    if (!menu || depth >= MAX_DEPTH)
        return std::nullopt;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.isPopup()) {
            if (auto inner = findByCommand(item.popup, id, depth + 1))
                return inner;
        } else if (item.id == id && !item.isSeparator()) {
            return ItemRef{menu, handle, i};
        }
    }
    return std::nullopt;
}

} // namespace

HMENU createMenu(bool popup) {
    Table& t = table();
    auto menu = std::make_unique<Menu>();
    menu->popup = popup;
    std::uintptr_t handle = t.next++;
    t.menus.emplace(handle, std::move(menu));
    return reinterpret_cast<HMENU>(handle);
}

Menu* findMenu(HMENU handle) {
    if (!handle)
        return nullptr;
    auto& menus = table().menus;
    auto it = menus.find(key(handle));
    return it == menus.end() ? nullptr : it->second.get();
}

bool destroyMenu(HMENU handle) {
    if (!findMenu(handle))
        return false;
    destroyTree(handle, 0);
    return true;
}

MenuItem* itemAt(HMENU handle, int index) {
    Menu* menu = findMenu(handle);
    if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size())
        return nullptr;
    return &menu->items[static_cast<std::size_t>(index)];
}

std::optional<ItemRef> findItem(HMENU handle, UINT position, UINT flags) {
    if (flags & MF_BYPOSITION) {
        Menu* menu = findMenu(handle);
        if (!menu || position >= menu->items.size())
            return std::nullopt;
        return ItemRef{menu, handle, position};
    }
    return findByCommand(handle, position, 0);
}

} // namespace platform::menus
