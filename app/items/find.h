// The Find command.
#pragma once

#include "store/index_entry.h"

#include <string_view>

namespace vellory {

struct ShellState;
class IndexStore;

// Lists the items whose field contains the text the user gives.
void findCommand(ShellState& shell, IndexStore& store, Field field);
// The search itself: the work list made anew with the matches of the lower-case key, each
// item's number shown in the status line on the way.
void collectMatches(ShellState& shell, IndexStore& store, std::string_view key, Field field);

} // namespace vellory
