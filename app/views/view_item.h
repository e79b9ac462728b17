// The View command's item viewer: one item at a time in dialog 3, with PREV, NEXT, GOTO and
// EXIT as picture buttons.
#pragma once

#include <cstdint>

namespace vellory {

struct ShellState;
class IndexStore;

// Asks for the starting number, then shows the active index item by item.
void viewItem(ShellState& shell, IndexStore& store);
// The viewer from item n; returns when the user leaves it. Each move closes the dialog and
// opens a fresh one for the new item.
void runItemViewer(ShellState& shell, const IndexStore& store, std::int32_t n);

} // namespace vellory
