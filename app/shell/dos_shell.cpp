/*
 * Opens a DOS command window through WinExec and ignores the result.
 */
#include "shell/dos_shell.h"

#include "win/windows.h"

namespace vellory {

void openDosShell() {
    (void)WinExec("command.com ", SW_SHOWNORMAL);
}

} // namespace vellory
