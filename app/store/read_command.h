// The Read command: an index file chosen by the user replaces the active index.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Reads an index file the user chooses into the index it belongs to, saving unsaved items
// of the active index first.
void readIndexCommand(ShellState& shell, IndexStore& store);

} // namespace vellory
