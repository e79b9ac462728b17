// Names cross between the host (UTF-8) and the program (Windows-1252, one byte a character).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dosfs {

// What each byte is, looked up per character of every name a DOS call meets.
struct ByteTables {
    std::array<char, 256> upper;
    std::array<char, 256> lower;
    std::array<bool, 256> nameByte;
};
extern const ByteTables byteTables;

// Upper and lower case of one Windows-1252 byte: a-z and 224-254 (not 247) pair with
// A-Z and 192-222 (not 215), and the pairs of 0x9A/0x8A, 0x9C/0x8C, 0x9E/0x8E, 0xFF/0x9F.
inline char toUpperAnsi(char c) {
    return byteTables.upper[static_cast<unsigned char>(c)];
}
inline char toLowerAnsi(char c) {
    return byteTables.lower[static_cast<unsigned char>(c)];
}
std::string toUpperAnsi(std::string_view text);

// A host name as the program sees it. Characters that DOS cannot spell (no Windows-1252
// form, control characters, bytes that are not UTF-8, and the separators and wildcards
// a Windows name may not hold) become "_" and `exact` is false.
struct AnsiName {
    std::string text;
    bool exact = true;
};
AnsiName hostToAnsi(std::string_view utf8);

// The host spelling of a Windows-1252 text; nothing for the five bytes without a character.
std::optional<std::string> ansiToHost(std::string_view ansi);

// True for a byte that may stand in a long name typed by the program.
inline bool isNameByte(char c) {
    return byteTables.nameByte[static_cast<unsigned char>(c)];
}

} // namespace platform::dosfs
