// The library's start-up, run once when the program starts with the library loaded.
#pragma once

#include "win/types.h"

#include <cstdint>

namespace filedeck {

BOOL libraryStartUp(HINSTANCE instance);

// Bit i set when drive letter A + i can be made the current drive; the current drive is
// left as it was. No disk is accessed.
std::uint32_t probeDriveMask();

} // namespace filedeck
