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

} // namespace vellory
