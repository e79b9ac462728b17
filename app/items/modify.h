// The Modify command.
#pragma once

#include "store/index_entry.h"

namespace vellory {

struct ShellState;
class IndexStore;

// Changes the items whose field holds the text the user gives.
void modifyCommand(ShellState& shell, IndexStore& store, Field field);

} // namespace vellory
