// Stands in with a beep until the command is built.
#include "items/clipboard.h"

#include "win/windows.h"

namespace vellory {

void toClipboard(ShellState&, IndexStore&) {
    MessageBeep(0);
}

} // namespace vellory
