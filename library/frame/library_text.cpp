#include "frame/library_text.h"

namespace filedeck {

char upperAnsi(char c) {
    const auto u = static_cast<unsigned char>(c);
    const bool lower = (u >= 'a' && u <= 'z') || (u >= 224 && u <= 254);
    return lower ? static_cast<char>(u - 32) : c;
}

char lowerAnsi(char c) {
    const auto u = static_cast<unsigned char>(c);
    const bool upper = (u >= 'A' && u <= 'Z') || (u >= 192 && u <= 222);
    return upper ? static_cast<char>(u + 32) : c;
}

std::string upperAnsi(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = upperAnsi(c);
    }
    return out;
}

std::string lowerAnsi(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = lowerAnsi(c);
    }
    return out;
}

std::string ampersandsDoubled(std::string_view text) {
    std::string doubled;
    doubled.reserve(text.size());
    for (const char c : text) {
        doubled += c;
        if (c == '&') {
            doubled += '&';
        }
    }
    return doubled;
}

std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string shortenPath(std::string_view text, int n) {
    const auto room = static_cast<std::size_t>(n < 0 ? 0 : n);
    if (text.size() <= room) {
        return std::string(text);
    }
    if (room < 6) {
        return std::string(text.substr(0, room)); // too narrow for the "..." form
    }
    return std::string(text.substr(0, 3)) + "..." +
           std::string(text.substr(text.size() - (room - 6)));
}

std::string backupFileName(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) {
        return std::string(name) + ".bak";
    }
    return std::string(name.substr(0, dot + 1)) + "bak";
}

} // namespace filedeck
