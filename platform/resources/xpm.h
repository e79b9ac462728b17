// Reading XPM pixel maps: the text form in which our bitmaps and icons are drawn.
#pragma once

#include "platform/screen.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::resources {

struct XpmImage {
    Surface pixels;                   // transparent pixels hold `transparentFill`
    std::vector<std::uint8_t> opaque; // one per pixel: 0 where the colour is "None"
};

// Reads the lines of an XPM array (values line, colour lines, pixel rows). On failure returns
// nullopt and says why in `error`.
std::optional<XpmImage> parseXpm(std::span<const char* const> lines, std::uint32_t transparentFill,
                                 std::string& error);

} // namespace platform::resources
