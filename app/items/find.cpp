// Stands in with a beep until the command is built.
#include "items/find.h"

#include "win/windows.h"

namespace vellory {

void findCommand(ShellState&, IndexStore&, Field) {
    MessageBeep(0);
}

} // namespace vellory
