// Stands in with a beep until the command is built.
#include "store/load_ascii.h"

#include "win/windows.h"

namespace vellory {

void loadAsciiCommand(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
