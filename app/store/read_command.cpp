// Stands in with a beep until the command is built.
#include "store/read_command.h"

#include "win/windows.h"

namespace vellory {

void readCommand(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
