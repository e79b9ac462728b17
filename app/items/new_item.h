// The Input command's entry form for new items.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Takes new items into the active index until the user leaves the form.
void newItemCommand(ShellState& shell, IndexStore& store);

} // namespace vellory
