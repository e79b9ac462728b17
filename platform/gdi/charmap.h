// Which character a byte stands for: Windows-1252 in an ANSI font, code page 437 in an OEM font.
#pragma once

#include <cstdint>

namespace platform::gdi {

enum class CharMap { Ansi, Oem };

// The Unicode code point of a byte; 0 for a byte that has no character.
std::uint32_t codePoint(CharMap map, unsigned char byte);

} // namespace platform::gdi
