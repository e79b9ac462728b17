// The list of short explanations: one per toolbar button, in button order, then the names of
// the attribute classes that the folder listings use.
#pragma once

#include "shell/shell_state.h"

#include <string_view>

namespace vellory {

constexpr int kTipCount = 24;

// Sets the reader back to the first text.
void rewindTips(ShellState& state);
// The text at the reader, which moves on by one; empty past the end.
std::string_view readNextTip(ShellState& state);

} // namespace vellory
