#include "store/ansi_text.h"

namespace vellory {

namespace {

unsigned char upperByte(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 224 && c <= 254)) {
        return static_cast<unsigned char>(c - 32);
    }
    return c;
}

unsigned char lowerByte(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222)) {
        return static_cast<unsigned char>(c + 32);
    }
    return c;
}

template <typename Map> std::string mapBytes(std::string_view text, Map map) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(map(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

std::string toUpperAnsi(std::string_view text) {
    return mapBytes(text, upperByte);
}

std::string toLowerAnsi(std::string_view text) {
    return mapBytes(text, lowerByte);
}

std::string nulsAsBlanks(std::string_view text) {
    return mapBytes(
        text, [](unsigned char c) { return c == '\0' ? static_cast<unsigned char>(' ') : c; });
}

std::string trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace vellory
