// The Load ASCII command: any text file shown in the library's list viewer.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Lets the user choose a text file and shows it.
void loadAsciiCommand(ShellState& shell, IndexStore& store);

} // namespace vellory
