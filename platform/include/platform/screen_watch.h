// Whether anything has been drawn into an area of the screen since a moment: whoever drew
// there last and knows what it left can then leave alone what is still shown, instead of
// writing the same pixels again.
#pragma once

#include "win/types.h"

#include <cstdint>

namespace platform {

using ScreenWatch = std::uint64_t; // 0 watches nothing

// Watches an area (screen coordinates) from now on. Only the last few watches are kept.
ScreenWatch watchScreen(const RECT& area);
// True while nothing has been drawn into the watched area; false for 0 and for a watch no
// longer kept.
bool screenUntouched(ScreenWatch watch);

} // namespace platform
