// The Utilities menu: the file utilities of filedeck3.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Runs utility `choice`: 1 free space, 2 copy, 3 delete, 4 rename, 5 make folder, 6 change
// directory.
void utilityCommand(ShellState& shell, IndexStore& store, int choice);

} // namespace vellory
