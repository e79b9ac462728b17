// Windows-1252 <-> UTF-8 for the host's text input and clipboard, and ISO 8859-1 <-> UTF-8 for
// the X11 clipboard's STRING.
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

std::string utf8FromLatin1(std::string_view latin1);
// Characters that ISO 8859-1 lacks become "?".
std::string latin1FromUtf8(std::string_view utf8);

} // namespace platform
