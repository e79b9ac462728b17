// The command dispatcher: menu items, toolbar buttons and typed characters are one number.
#pragma once

#include <cstdint>

namespace vellory {

// A menu identifier of MENU_1, a toolbar command (900 to 918) or the code of a typed
// character; all share one number space.
using CommandId = std::int32_t;

// Runs the command to its end, modal dialogs included; a number outside the table does
// nothing.
void dispatchCommand(CommandId id);

} // namespace vellory
