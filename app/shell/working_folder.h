// The folder the program works in: the one that is current when it starts.
#pragma once

#include "shell/shell_state.h"

#include <string>
#include <string_view>

namespace vellory {

// Drive letter, colon and folder, always ending in one backslash ("C:\" for a root).
std::string workingFolderFrom(char driveLetter, std::string_view folder);

// Takes the current drive and its current folder as working folder, start folder and start
// drive.
void readWorkingFolder(ShellState& state);
// Makes the start drive and the start folder current again, as the program ends.
void restoreStartFolder(const ShellState& state);

// True when the folder (drive, colon, path and closing "\") is there; an empty root is.
bool folderExists(const std::string& folder);
// The working folder can go away while the program runs (Kill, a move, another program);
// every dialog that starts there would end in the error box at once, the change-directory
// dialog too, and nothing could be chosen or saved any more. Makes it the nearest folder
// above that is still there, the drive's root at the most.
void keepWorkingFolderReachable(ShellState& state);

} // namespace vellory
