#include "dialogs/mnemonic.h"

namespace platform {

char upperAnsi(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 224 && u <= 254 && u != 247)) {
        return static_cast<char>(u - 32);
    }
    return c;
}

Mnemonic parseMnemonic(std::string_view text) {
    Mnemonic m;
    m.shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '&') {
            m.shown.push_back(c);
            continue;
        }
        if (i + 1 >= text.size()) {
            break; // a trailing "&" shows nothing
        }
        char next = text[++i];
        if (next != '&' && m.underline < 0) {
            m.underline = static_cast<int>(m.shown.size());
            m.key = upperAnsi(next);
        }
        m.shown.push_back(next);
    }
    return m;
}

} // namespace platform
