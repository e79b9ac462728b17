// PNG pictures of a surface: screenshots of the virtual screen or a bitmap, and icons.
#pragma once

#include "platform/screen.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Writes the whole surface as an 8-bit RGB PNG. False when the file cannot be written.
bool writePng(const Surface& surface, const std::string& path);
// Writes the part of the surface inside `area` (clipped to the surface).
bool writePng(const Surface& surface, const RECT& area, const std::string& path);
// Writes the whole surface as 8-bit RGBA: a pixel whose `opaque` entry (one per pixel, row
// by row) is 0 is fully transparent, any other fully opaque.
bool writePngWithAlpha(const Surface& surface, std::span<const std::uint8_t> opaque,
                       const std::string& path);

} // namespace platform
