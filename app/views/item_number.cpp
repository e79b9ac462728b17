/*
 * Asks for an item number as text and, separately, turns such text into a 32-bit value. The
 * dialog's text comes back unchecked, and the conversion knows nothing of the item count, so
 * holding the number to the range in the heading is up to the caller. Text without a number
 * becomes 0, which lies outside that range because items are counted from 1.
 */
#include "views/item_number.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"
#include "store/index_store.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vellory {
namespace {

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// Reads up to the first character that is no digit of the base and returns what it has: "1F" in
// base 16 is 1 * 16 + 15 = 31, "129" in base 8 stops at the 9 with 10, and no digits give 0.
std::int32_t prefixedValue(std::string_view digits, int base) {
    long long value = 0;
    for (char c : digits) {
        // A character that is no hexadecimal digit gets the base as its value, so the one test
        // below stops at it as at a digit too large.
        const int d = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : (std::isxdigit(static_cast<unsigned char>(c))
                                 ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                                 : base);
        if (d >= base) {
            break;
        }
        value = value * base + d;
        // Checked after each digit, so the value is at most kLargest before the next
        // multiplication and cannot overflow long long.
        if (value > kLargest) {
            return kLargest;
        }
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::string askItemNumber(const ShellState& shell, const IndexStore& store, std::string_view prompt,
                          std::string_view defaultText) {
    const std::string caption = shell.operationName + std::string(store.vocabulary().captionSuffix);
    const std::string count = std::to_string(store.count());
    // The dialog's static text shows "&&" as one "&".
    const std::string heading = "[between 1 && " + count + "]";
    const std::string promptText(prompt);
    // The field takes as many characters as the count has digits: 250 items allow 3.
    const auto digits = static_cast<std::int16_t>(count.size());
    const LONG width = static_cast<LONG>((promptText.size() + 1 + count.size()) * 10);
    // The default, its NUL, then room for as many characters as the field takes.
    std::string buffer(defaultText);
    buffer += '\0';
    buffer.append(count.size(), ' ');
    INPUT_STRING(caption.c_str(), heading.c_str(), promptText.c_str(), buffer.data(), digits, width,
                 shell.clientTop + 40);
    // Copying up to the first NUL drops the padding behind the text.
    return std::string(buffer.c_str());
}

std::int32_t itemNumberValue(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    if (text[0] == '$') {
        return prefixedValue(text.substr(1), 16);
    }
    if (text[0] == '%') {
        return prefixedValue(text.substr(1), 2);
    }
    if (text.size() >= 2 && text[0] == '&') {
        switch (std::toupper(static_cast<unsigned char>(text[1]))) {
        case 'H':
            return prefixedValue(text.substr(2), 16);
        case 'X':
            return prefixedValue(text.substr(2), 2);
        case 'O':
        case 'Q':
            return prefixedValue(text.substr(2), 8);
        default:
            // An "&" with an unknown letter is 0, without trying the rest as decimal.
            return 0;
        }
    }
    const std::string decimal(text);
    // strtod needs the NUL that a string_view may lack, hence the copy. It reads the leading
    // number only: "12abc" gives 12, "3.9" is cut to 3, and "abc" gives 0.
    const double value = std::trunc(std::strtod(decimal.c_str(), nullptr));
    // Written as a negation so that NaN, which strtod accepts as text, also ends here; converting
    // it or a value out of range to an integer would be undefined.
    if (!(value > std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return value < kLargest ? static_cast<std::int32_t>(value) : kLargest;
}

} // namespace vellory
