// Text helpers shared by the commands. Texts are single-byte Windows ANSI.
#pragma once

#include <string>
#include <string_view>

namespace vellory {

// Case follows the program's own rule, not the C locale: a-z and the bytes 224..254 go up by
// 32 (so 247 becomes 215 as well), A-Z and 192..222 go down by 32.
std::string toUpperAnsi(std::string_view text);
std::string toLowerAnsi(std::string_view text);

// Without leading and trailing blanks; only the space character counts.
std::string trimSpaces(std::string_view text);

// A record's text as a window or the printer shows it: a NUL, which a record read from a file
// may hold, becomes a blank, since a window's text would end there.
std::string nulsAsBlanks(std::string_view text);

} // namespace vellory
