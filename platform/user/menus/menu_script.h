// The menu resource script: a small text format modelled on the MENU statement of a Windows
// resource script.
//
//     MENU_1 MENU
//     BEGIN
//       POPUP "&File"
//       BEGIN
//         MENUITEM "&Read...", 100
//         MENUITEM SEPARATOR
//         MENUITEM "E&xit", 101, CHECKED
//       END
//       POPUP "&Help", HELP
//       BEGIN
//         MENUITEM "&About", 102
//       END
//     END
//
// Keywords ignore case; "{" and "}" may stand for BEGIN and END; "//" and "/* */" are
// comments. Item options: CHECKED, GRAYED, INACTIVE, MENUBARBREAK, MENUBREAK, HELP. Texts
// are in double quotes with "" or \" for a quote, \\, \t (tab) and \a (the right-align mark).
#pragma once

#include "win/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::menus {

struct ScriptItem {
    std::string text;
    UINT flags = 0; // MF_ bits: MF_POPUP, MF_SEPARATOR and the options
    UINT id = 0;
    std::vector<ScriptItem> items; // of a pop-up
};

struct ScriptMenu {
    std::string name;
    std::vector<ScriptItem> items;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct MenuScript {
    std::vector<ScriptMenu> menus;
    std::optional<ScriptError> error; // set: the script is refused as a whole
};

MenuScript parseMenuScript(std::string_view text);

// The menu of that name (case ignored); a numeric name matches "#N" and "N".
const ScriptMenu* findScriptMenu(const MenuScript& script, std::string_view name);

} // namespace platform::menus
