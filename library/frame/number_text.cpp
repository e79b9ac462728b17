#include "frame/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace filedeck {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of c as a digit of the base, or -1.
int digitValue(char c, int base) {
    int value = -1;
    if (isDigit(c)) {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// The base that a prefix names, with the prefix's length; base 0 when none stands there.
struct Prefix {
    int base = 0;
    std::size_t length = 0;
};

Prefix prefixAt(std::string_view text) {
    if (text.starts_with('$')) {
        return {16, 1};
    }
    if (text.starts_with('%')) {
        return {2, 1};
    }
    if (text.size() < 2 || text[0] != '&') {
        return {};
    }
    switch (std::toupper(static_cast<unsigned char>(text[1]))) {
    case 'H':
        return {16, 2};
    case 'X':
        return {2, 2};
    case 'O':
    case 'Q':
        return {8, 2};
    default:
        return {};
    }
}

std::optional<double> readPrefixed(std::string_view digits, int base) {
    double value = 0;
    std::size_t used = 0;
    for (; used < digits.size(); ++used) {
        const int d = digitValue(digits[used], base);
        if (d < 0) {
            break;
        }
        value = value * base + d;
    }
    if (used == 0) {
        return std::nullopt;
    }
    return value;
}

// The length of the decimal number at the start of text, 0 when there is none.
std::size_t decimalLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    // An exponent counts only with at least one digit; a bare "E" is text after the number.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

} // namespace

std::optional<double> readNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    text.remove_prefix(start);
    if (const Prefix prefix = prefixAt(text); prefix.base != 0) {
        return readPrefixed(text.substr(prefix.length), prefix.base);
    }
    const std::size_t length = decimalLength(text);
    if (length == 0) {
        return std::nullopt;
    }
    // strtod in the "C" locale reads exactly this grammar; the copy ends it where we did.
    const std::string number(text.substr(0, length));
    return std::strtod(number.c_str(), nullptr);
}

} // namespace filedeck
