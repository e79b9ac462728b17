// The Write command: the active index goes back to its file.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Writes the active index to a file the user chooses, keeping a backup on request, and
// reads the file back through the loader. False when a file error ended it (its report shown).
bool writeIndexCommand(ShellState& shell, IndexStore& store);

} // namespace vellory
