// The Read command: an index file chosen by the user replaces the active index.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Reads an index file into the index it belongs to.
void readCommand(ShellState& shell, IndexStore& store);

} // namespace vellory
