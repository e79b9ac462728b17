// The file utilities are the library's dialogs; the program only says where they start and
// where they stand on the screen.
#include "shell/utilities.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"

#include "win/windows.h"

#include <string>

namespace vellory {

void runUtility(ShellState& shell, int choice) {
    const LONG top = shell.clientTop + 40;
    // The library reads the folder up to its zero byte.
    const std::string folder = shell.workingFolder;
    switch (choice) {
    case 1:
        // Always the drive current at start-up, wherever the working folder went since.
        FREE(shell.screenWidth, top, shell.startDrive);
        break;
    case 2:
        COPY(folder.c_str(), shell.screenWidth, top);
        break;
    case 3:
        KILL(folder.c_str(), shell.screenWidth, top);
        break;
    default:
        // Rename, Make Folder and Directory come with their dialogs.
        MessageBeep(0);
        break;
    }
}

} // namespace vellory
