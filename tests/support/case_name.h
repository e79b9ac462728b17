// Names for the cases of a parameterised test, built from their data, so that a failure
// says which case broke. GoogleTest takes only letters, digits and underscores.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace testnames {

// The case's number and the text, cut at 48 characters: letters and digits as they are,
// bytes above 127 as xNN, each run of other bytes as one underscore ("3_C_VERY_LONG",
// "1_Caf_xE9"). A text with nothing of that is "Empty", "Blank" or "Marks". The number keeps apart
// texts that differ only in what is dropped.
inline std::string caseName(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index);
    bool gap = true, any = false;
    for (unsigned char c : text) {
        if (name.size() >= 48)
            break;
        std::string word;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word = std::string(1, static_cast<char>(c));
        } else if (c >= 128) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", c);
            word = hex;
            gap = true; // its own word
        } else {
            gap = true;
            continue;
        }
        if (gap)
            name += '_';
        name += word;
        gap = c >= 128;
        any = true;
    }
    if (!any)
        name += text.empty()                                              ? "_Empty"
                : text.find_first_not_of(" \t") == std::string_view::npos ? "_Blank"
                                                                          : "_Marks";
    return name;
}

} // namespace testnames
