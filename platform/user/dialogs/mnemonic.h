// "&" prefixes in control and menu texts: "&Yes" shows Yes with Y underlined, "&&" shows "&".
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct Mnemonic {
    std::string shown;  // the text without prefix characters
    int underline = -1; // position in `shown` of the underlined character, -1 for none
    char key = 0;       // the underlined character in upper case, 0 for none
};

Mnemonic parseMnemonic(std::string_view text);
// The upper case of a Windows-1252 character, as mnemonics compare them.
char upperAnsi(char c);

} // namespace platform
