// Stands in with a beep until the command is built.
#include "views/print_index.h"

#include "win/windows.h"

namespace vellory {

void printIndex(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
