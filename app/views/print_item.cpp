// Stands in with a beep until the command is built.
#include "views/print_item.h"

#include "win/windows.h"

namespace vellory {

void printItem(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
