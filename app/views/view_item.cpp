// Stands in with a beep until the command is built.
#include "views/view_item.h"

#include "win/windows.h"

namespace vellory {

void viewItem(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
