// Stands in with a beep until the command is built.
#include "store/write_command.h"

#include "win/windows.h"

namespace vellory {

void writeCommand(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
