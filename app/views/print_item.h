// The Print command for one item.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Prints one item of the active index on "lpt1:".
void printItem(ShellState& shell, IndexStore& store);

} // namespace vellory
