// Windows-1252 <-> UTF-8 for the host's text input and clipboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string utf8FromAnsi(std::string_view ansi);
// Characters that Windows-1252 lacks become "?".
std::string ansiFromUtf8(std::string_view utf8);
// One code point as a Windows-1252 byte, if it has one.
std::optional<unsigned char> ansiFromCodePoint(char32_t c);

} // namespace platform
