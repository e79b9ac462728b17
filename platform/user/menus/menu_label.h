// The text of a menu item as it is shown: "&" marks the access letter ("&&" is a plain
// "&"), a tab or the right-align mark (\b) starts the accelerator text, and a bar item whose
// text begins with the right-align mark goes to the right end of the bar.
#pragma once

#include <string>
#include <string_view>

namespace platform::menus {

struct MenuLabel {
    std::string text;        // without the "&" marks
    int underline = -1;      // byte of `text` drawn underlined, -1 for none
    std::string accel;       // text after the tab, drawn in its own column
    bool accelRight = false; // the accelerator text was started by \b: right-aligned
    bool rightJustify = false;
};

MenuLabel parseMenuLabel(std::string_view raw);
// The access letter of an item text in upper case (Windows-1252), 0 when it has none.
unsigned char menuMnemonic(std::string_view raw);
// Upper case of one Windows-1252 byte.
unsigned char ansiUpper(unsigned char c);

} // namespace platform::menus
