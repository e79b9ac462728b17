// LoadMenu: the menu script is a text resource of the module, found by the menu's name.
#include "menus/menu_build.h"

#include "platform/resources.h"

#include <cstdio>
#include <string>

namespace {

std::string resourceName(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

} // namespace

HMENU LoadMenu(HINSTANCE instance, LPCSTR menuName) {
    if (!menuName)
        return nullptr;
    std::string name = resourceName(menuName);
    auto text = platform::findTextResource(instance, menuName);
    if (!text) {
        std::fprintf(stderr, "LoadMenu: no menu resource %s\n", name.c_str());
        return nullptr;
    }
    std::string error;
    HMENU menu = platform::menus::menuFromScript(*text, name, error);
    if (!menu)
        std::fprintf(stderr, "LoadMenu: menu script %s, %s\n", name.c_str(), error.c_str());
    return menu;
}
