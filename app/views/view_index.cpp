// Stands in with a beep until the command is built.
#include "views/view_index.h"

#include "win/windows.h"

namespace vellory {

void viewIndex(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
