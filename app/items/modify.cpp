// Stands in with a beep until the command is built.
#include "items/modify.h"

#include "win/windows.h"

namespace vellory {

void modifyCommand(ShellState&, IndexStore&, Field) {
    MessageBeep(0);
}

} // namespace vellory
