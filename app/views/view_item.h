// The View command's item viewer.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Shows the active index item by item, from the number the user gives.
void viewItem(ShellState& shell, IndexStore& store);

} // namespace vellory
