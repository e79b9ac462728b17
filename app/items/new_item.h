// The Input command's entry form for new items.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Adds one item, typed into the entry form, to the end of the active index unless its Name
// or Address is empty or it repeats an item already there.
void newItemCommand(ShellState& shell, IndexStore& store);

} // namespace vellory
