/*
 * Builds the panel texts: names are cut from packed strings of three letters each, and the clock
 * writes its digits straight into a template.
 */
#include "shell/date_text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace vellory {

namespace {

constexpr std::string_view dayNames = "SunMonTueWedThuFriSat";
constexpr std::string_view monthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

std::string_view threeLetters(std::string_view names, int index) {
    const std::size_t count = names.size() / 3;
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        return "???";
    }
    return names.substr(static_cast<std::size_t>(index) * 3, 3);
}

} // namespace

std::string dateTextFor(int dayOfWeek, int day, int month, int year) {
    const std::string yearText = std::to_string(year);
    std::string text(threeLetters(dayNames, dayOfWeek));
    text += ", ";
    text += threeLetters(monthNames, month - 1);
    text += ' ';
    text += std::to_string(day);
    text += '/';
    // 1997 gives "97"; a year of one or two digits is used whole.
    text += yearText.size() > 2 ? yearText.substr(yearText.size() - 2) : yearText;
    return text;
}

// The clock draws this 18 times a second: plain digits, not the formatter's machinery.
std::string clockTextFor(int hour, int minute, int second) {
    const int parts[] = {hour, minute, second};
    // Outside 0 to 99 the digit arithmetic below would not yield two digits.
    if (std::ranges::any_of(parts, [](int v) { return v < 0 || v > 99; })) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
        return text;
    }
    std::string text = "00:00:00";
    for (std::size_t i = 0; i < 3; ++i) {
        // The tens digit goes to i * 3 and the ones digit after it, which leaves the colons at 2
        // and 5 alone.
        text[i * 3] = static_cast<char>('0' + parts[i] / 10);
        text[i * 3 + 1] = static_cast<char>('0' + parts[i] % 10);
    }
    return text;
}

} // namespace vellory
