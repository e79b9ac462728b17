// The Sort command.
#pragma once

#include "store/index_entry.h"

namespace vellory {

struct ShellState;
class IndexStore;

// Sorts the active index on the field; the caller has made sure it holds two items or more.
void sortCommand(ShellState& shell, IndexStore& store, Field field);

} // namespace vellory
