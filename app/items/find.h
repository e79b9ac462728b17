// The Find command.
#pragma once

#include "store/index_entry.h"

namespace vellory {

struct ShellState;
class IndexStore;

// Lists the items whose field contains the text the user gives.
void findCommand(ShellState& shell, IndexStore& store, Field field);

} // namespace vellory
