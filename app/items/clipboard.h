// Addresses to and from the clipboard.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Copies the address of an item the user names to the clipboard.
void toClipboard(ShellState& shell, IndexStore& store);
// Takes an address from the clipboard for the next entry form.
void fromClipboard(ShellState& shell, IndexStore& store);

} // namespace vellory
