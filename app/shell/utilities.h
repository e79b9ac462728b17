// The Utilities menu: each choice is one dialog of filedeck3.
#pragma once

namespace vellory {

struct ShellState;

// Runs utility `choice`: 1 free space, 2 copy, 3 delete, 4 rename, 5 make folder, 6 change
// directory.
void runUtility(ShellState& shell, int choice);

} // namespace vellory
