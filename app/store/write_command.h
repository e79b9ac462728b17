// The Write command: the active index goes back to its file.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Writes the active index, keeping a backup on request.
void writeCommand(ShellState& shell, IndexStore& store);

} // namespace vellory
