// Menus made from the resource script.
#pragma once

#include "menus/menu_script.h"

#include "win/menu.h"

#include <string>
#include <string_view>

namespace platform::menus {

// Creates the menu and its pop-ups; the caller owns the handle.
HMENU buildMenu(const ScriptMenu& script);

// Reads the script and builds the menu of that name. On a fault: NULL, and `error` says what
// and where ("line 7: expected ...").
HMENU menuFromScript(std::string_view scriptText, std::string_view name, std::string& error);

} // namespace platform::menus
