// Print Item: chosen items of the active index as text blocks on "lpt1:".
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// From the number the user gives to the last item, asks item by item whether to print it.
void printItems(ShellState& shell, IndexStore& store);

} // namespace vellory
