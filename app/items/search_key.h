// What Find and Modify share: the text input that asks for the search text, and the rule
// by which an item's field matches it.
#pragma once

#include "store/index_entry.h"

#include <optional>
#include <string>
#include <string_view>

namespace vellory {

struct ShellState;
class IndexStore;

// Asks with filedeck3's text input under the operation's name and the active kind's caption
// suffix. The typed text in lower case; nothing, after a beep, when it is empty or cancelled.
std::optional<std::string> askSearchKey(const ShellState& shell, const IndexStore& store,
                                        Field field);

// "*" matches every item; any other key matches where it stands in the lower-cased field,
// its filling spaces included.
bool matchesKey(std::string_view key, const IndexEntry& entry, Field field);

} // namespace vellory
