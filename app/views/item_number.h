// The item-number prompt of the viewer, item printing and To Clipboard, and the number a
// typed text stands for once the value check has accepted it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellory {

struct ShellState;
class IndexStore;

// Asks through INPUT_STRING for a number of the active index: the caption names the index,
// the heading gives the range "[between 1 & <count>]", and the field takes as many characters
// as the count has digits. The typed text, empty when the user cancelled.
std::string askItemNumber(const ShellState& shell, const IndexStore& store, std::string_view prompt,
                          std::string_view defaultText);

// The number at the start of a text that CHK_VALU accepted, truncated toward zero: decimal
// with sign, fraction and exponent, or "$"/"&H" hexadecimal, "%"/"&X" binary, "&O"/"&Q" octal.
std::int32_t itemNumberValue(std::string_view text);

} // namespace vellory
