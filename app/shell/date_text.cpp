#include "shell/date_text.h"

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
    text += yearText.size() > 2 ? yearText.substr(yearText.size() - 2) : yearText;
    return text;
}

std::string clockTextFor(int hour, int minute, int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

} // namespace vellory
