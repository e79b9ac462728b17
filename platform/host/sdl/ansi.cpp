#include "ansi.h"

namespace platform {
namespace {

// 0x80..0x9F of Windows-1252; 0 where the code page has no character.
constexpr char32_t HIGH[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::optional<unsigned char> ansiFromCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (HIGH[i] && HIGH[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string utf8FromAnsi(std::string_view ansi) {
    std::string out;
    for (unsigned char b : ansi) {
        char32_t c = b >= 0x80 && b < 0xA0 ? HIGH[b - 0x80] : b;
        appendUtf8(out, c ? c : U'?');
    }
    return out;
}

std::string ansiFromUtf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size() + (extra == 0)) {
            out += '?';
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
        auto a = ok ? ansiFromCodePoint(c) : std::nullopt;
        out += a ? static_cast<char>(*a) : '?';
    }
    return out;
}

std::string utf8FromLatin1(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (unsigned char b : latin1)
        appendUtf8(out, b);
    return out;
}

// Windows-1252 is ISO 8859-1 but for 0x80..0x9F, where ISO 8859-1 has control characters.
std::string latin1FromUtf8(std::string_view utf8) {
    std::string out = ansiFromUtf8(utf8);
    for (char& b : out)
        if (static_cast<unsigned char>(b) >= 0x80 && static_cast<unsigned char>(b) < 0xA0)
            b = '?';
    return out;
}

} // namespace platform
