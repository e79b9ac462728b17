// Stands in with a beep until the command is built.
#include "shell/utilities.h"

#include "win/windows.h"

namespace vellory {

void utilityCommand(ShellState&, IndexStore&, int) {
    MessageBeep(0);
}

} // namespace vellory
