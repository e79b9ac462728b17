// The commands whose whole behaviour belongs to the shell: Size, Klear, the choice of the
// active index, the bubble-help switch and Input's question on an empty index.
#pragma once

#include "store/index_kind.h"

namespace vellory {

struct ShellState;
class IndexStore;

// Menu items whose check marks follow the state.
constexpr unsigned kBubbleMenuItem = 7;
constexpr unsigned kWebMenuItem = 10;
constexpr unsigned kEmailMenuItem = 11;

// "Web Files in memory: 12  Room left: 4988" in the status line.
void sizeCommand(ShellState& shell, IndexStore& store);
// Asks, then empties the active index and forgets its file name.
void klearCommand(ShellState& shell, IndexStore& store);
// Makes kind active, moves the check mark to its menu item and says so.
void makeIndexActive(ShellState& shell, IndexStore& store, IndexKind kind);
// Turns bubble help on or off; the menu item carries a check mark while it is on.
void switchBubbleHelp(ShellState& shell);
// Asks before the first item of an empty index, then opens the entry form.
void inputCommand(ShellState& shell, IndexStore& store);

} // namespace vellory
