// Stands in with a beep until the command is built.
#include "items/new_item.h"

#include "win/windows.h"

namespace vellory {

void newItemCommand(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
