/*
 * Splits the raw text of a menu item into the text drawn, the byte underlined and the accelerator
 * text, and derives the access letter from that same split, so the letter matched is the one shown
 * underlined.
 */
#include "menus/menu_label.h"

namespace platform::menus {

unsigned char ansiUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // Windows-1252: the accented lower-case letters sit 32 above their capitals, except
    // the division sign; s-caron, oe and y-diaeresis have their own places.
    if (c >= 0xE0 && c != 0xF7 && c != 0xFF)
        return static_cast<unsigned char>(c - 32);
    // These three sit 16 above their capitals: 0x9A gives 0x8A.
    if (c == 0x9A || c == 0x9C || c == 0x9E)
        return static_cast<unsigned char>(c - 16);
    if (c == 0xFF)
        return 0x9F;
    return c;
}

MenuLabel parseMenuLabel(std::string_view raw) {
    MenuLabel label;
    // Has to come first: left in place, this \b would be taken as the split below and turn the
    // whole text into accelerator text.
    if (!raw.empty() && raw.front() == '\b') {
        label.rightJustify = true;
        raw.remove_prefix(1);
    }
    std::size_t split = raw.find_first_of("\t\b");
    if (split != std::string_view::npos) {
        label.accelRight = raw[split] == '\b';
        label.accel = std::string(raw.substr(split + 1));
        raw = raw.substr(0, split);
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            label.text += raw[i];
            continue;
        }
        if (i + 1 >= raw.size())
            break;
        // The underline index is taken before the byte is appended: "Save &As" gives "Save As"
        // with underline 5. Later marks are dropped without moving it.
        ++i;
        if (raw[i] != '&' && label.underline < 0)
            label.underline = static_cast<int>(label.text.size());
        label.text += raw[i];
    }
    return label;
}

unsigned char menuMnemonic(std::string_view raw) {
    MenuLabel label = parseMenuLabel(raw);
    if (label.underline < 0)
        return 0;
    return ansiUpper(
        static_cast<unsigned char>(label.text[static_cast<std::size_t>(label.underline)]));
}

} // namespace platform::menus
