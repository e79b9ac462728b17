// Stands in with a beep until the command is built.
#include "items/sort.h"

#include "win/windows.h"

namespace vellory {

void sortCommand(ShellState&, IndexStore&, Field) {
    MessageBeep(0);
}

} // namespace vellory
