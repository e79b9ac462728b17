// Addresses to and from the clipboard, as plain text.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Copies the Address of the item the user names to the clipboard.
void toClipboardCommand(ShellState& shell, IndexStore& store);
// Takes a text from the clipboard as the Address of the next entry form.
void fromClipboardCommand(ShellState& shell);

} // namespace vellory
