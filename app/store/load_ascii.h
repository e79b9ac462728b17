// The Load ASCII command: any text file shown in the library's list viewer.
#pragma once

#include <string>

namespace vellory {

struct ShellState;
class IndexStore;

// Lets the user choose a text file and shows it.
void loadAsciiCommand(ShellState& shell, IndexStore& store);

// The command once a file is chosen: its lines are read into the work list and verified
// under the meter, then the viewer shows the file. No index changes.
void showTextFile(ShellState& shell, IndexStore& store, const std::string& folder,
                  const std::string& name);

} // namespace vellory
