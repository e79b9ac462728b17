// The View command's index listing.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Shows the active index in the listing window.
void viewIndex(ShellState& shell, IndexStore& store);

} // namespace vellory
