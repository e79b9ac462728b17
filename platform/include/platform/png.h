// PNG screenshots of a surface (the virtual screen or a bitmap).
#pragma once

#include "platform/screen.h"

#include <string>

namespace platform {

// Writes the whole surface as an 8-bit RGB PNG. False when the file cannot be written.
bool writePng(const Surface& surface, const std::string& path);
// Writes the part of the surface inside `area` (clipped to the surface).
bool writePng(const Surface& surface, const RECT& area, const std::string& path);

} // namespace platform
