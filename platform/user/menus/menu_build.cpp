/*
 * Turns menu script text into live menu handles: the text is parsed, the wanted menu is looked up
 * by name, and its item tree is copied depth first into new handles, with failures reported as
 * text.
 */
#include "menus/menu_build.h"

namespace platform::menus {
namespace {

void appendItems(HMENU menu, const std::vector<ScriptItem>& items) {
    for (const ScriptItem& item : items) {
        if (item.flags & MF_POPUP) {
            HMENU popup = CreatePopupMenu();
            appendItems(popup, item.items);
            // With MF_POPUP in the flags, AppendMenu takes the pop-up's handle where a command id
            // would stand, so item.id goes unused here.
            AppendMenu(menu, item.flags, reinterpret_cast<UINT_PTR>(popup), item.text.c_str());
        } else {
            AppendMenu(menu, item.flags, item.id, item.text.c_str());
        }
    }
}

} // namespace

HMENU buildMenu(const ScriptMenu& script) {
    HMENU menu = CreateMenu();
    appendItems(menu, script.items);
    return menu;
}

HMENU menuFromScript(std::string_view scriptText, std::string_view name, std::string& error) {
    MenuScript script = parseMenuScript(scriptText);
    if (script.error) {
        error = "line " + std::to_string(script.error->line) + ": " + script.error->message;
        return nullptr;
    }
    const ScriptMenu* menu = findScriptMenu(script, name);
    if (!menu) {
        error = "the script holds no menu named " + std::string(name);
        return nullptr;
    }
    return buildMenu(*menu);
}

} // namespace platform::menus
