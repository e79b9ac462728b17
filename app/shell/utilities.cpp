// The file utilities are the library's dialogs; the program only says where they start and
// where they stand on the screen.
#include "shell/utilities.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"
#include "shell/working_folder.h"

#include "win/windows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace vellory {

namespace {

// DIR reads its start folder from a 260-byte buffer of blanks and writes the folder the user
// ended in (or the start folder after Cancel) back into it.
void changeWorkingFolder(ShellState& shell, LONG top) {
    std::array<char, 260> buffer;
    buffer.fill(' ');
    const std::size_t length = std::min(shell.workingFolder.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), shell.workingFolder.data(), length);
    buffer[length] = '\0';
    DIR(buffer.data(), shell.screenWidth, top);
    buffer.back() = '\0';
    shell.workingFolder = buffer.data();
}

} // namespace

void runUtility(ShellState& shell, int choice) {
    const LONG top = shell.clientTop + 40;
    keepWorkingFolderReachable(shell);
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
    case 4:
        RENAME(folder.c_str(), shell.screenWidth, top);
        break;
    case 5:
        MAKE(folder.c_str(), shell.screenWidth, top);
        break;
    case 6:
        changeWorkingFolder(shell, top);
        break;
    default:
        break;
    }
}

} // namespace vellory
