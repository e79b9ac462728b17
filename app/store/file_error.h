// The report that ends a failing file command (Read, Write, Load ASCII, and the loader).
#pragma once

#include <string_view>

namespace vellory {

struct ShellState;

// "Error #" + the DOS error number + "/" + its description, in a box captioned with the title
// and the operation's name, after closing every file the program has open. When the
// command had a chosen folder, the working folder becomes that folder, but only when it
// exists; without one the working folder stays as it is.
void reportFileError(ShellState& shell, int dosError, std::string_view chosenFolder = {});

} // namespace vellory
