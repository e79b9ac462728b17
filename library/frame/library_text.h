// Text rules the library's dialogs share. Texts are single-byte Windows ANSI.
#pragma once

#include <string>
#include <string_view>

namespace filedeck {

// The ANSI letters: a-z and the bytes 224..254 are the lower-case forms of A-Z and 192..222.
char upperAnsi(char c);
char lowerAnsi(char c);
std::string upperAnsi(std::string_view text);
std::string lowerAnsi(std::string_view text);

// Without the blanks at both ends.
std::string trimBlanks(std::string_view text);

// The text itself when it has at most n characters; otherwise its first 3, "..." and its
// last n - 6, n characters in all.
std::string shortenPath(std::string_view text, int n);

// The text for a static that takes "&" as a mnemonic (the heading of the text input): each
// "&" doubled, so that a name or path shows as it is.
std::string ampersandsDoubled(std::string_view text);

// The name a file about to be replaced is kept under: up to its first "." and "bak", or
// the name and ".bak" when it has no ".".
std::string backupFileName(std::string_view name);

} // namespace filedeck
