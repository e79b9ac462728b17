// Reading a number from the start of a typed text, as the value check accepts it.
#pragma once

#include <optional>
#include <string_view>

namespace filedeck {

// Skips leading blanks, then reads a decimal number (sign, digits, decimal point, exponent)
// or a prefixed integer: "$" or "&H" hexadecimal, "%" or "&X" binary, "&O" or "&Q" octal.
// Whatever follows the number is ignored. Nothing when no number stands at the start.
// Values too large for a double come back as infinity, so that they are out of every range.
std::optional<double> readNumber(std::string_view text);

} // namespace filedeck
