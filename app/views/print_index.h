// The Print command for the whole index.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Prints the active index on the default printer.
void printIndex(ShellState& shell, IndexStore& store);

} // namespace vellory
