#include "kernel/dosfs/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::dosfs {
namespace {

// Unicode code points of the bytes 0x80-0x9F; 0 where Windows-1252 has no character.
constexpr std::array<char32_t, 32> high1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte for a code point, or 0 when Windows-1252 lacks it.
unsigned char ansiByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < high1252.size(); ++i)
        if (high1252[i] == cp && cp != 0)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// Decodes one UTF-8 sequence at text[pos]; returns its length, 0 for a bad sequence.
std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& cp) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr char upperOf(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 224 && u <= 254 && u != 247))
        return static_cast<char>(u - 32);
    switch (u) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        return static_cast<char>(u - 16);
    case 0xFF: // y diaeresis
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

constexpr char lowerOf(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 192 && u <= 222 && u != 215))
        return static_cast<char>(u + 32);
    switch (u) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<char>(u + 16);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

constexpr bool nameByteOf(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
        return false;
    if (u >= 0x80 && u <= 0x9F)
        return high1252[u - 0x80] != 0;
    switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return false;
    default:
        return true;
    }
}

constexpr ByteTables makeTables() {
    ByteTables tables{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        tables.upper[static_cast<std::size_t>(b)] = upperOf(c);
        tables.lower[static_cast<std::size_t>(b)] = lowerOf(c);
        tables.nameByte[static_cast<std::size_t>(b)] = nameByteOf(c);
    }
    return tables;
}

} // namespace

constinit const ByteTables byteTables = makeTables();

std::string toUpperAnsi(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = toUpperAnsi(c);
    return out;
}

AnsiName hostToAnsi(std::string_view utf8) {
    AnsiName name;
    name.text.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        std::size_t length = decodeUtf8(utf8, pos, cp);
        if (length == 0) {
            name.text.push_back('_');
            name.exact = false;
            ++pos;
            continue;
        }
        pos += length;
        unsigned char b = ansiByteOf(cp);
        if (b == 0 || !isNameByte(static_cast<char>(b))) {
            name.text.push_back('_');
            name.exact = false;
            continue;
        }
        name.text.push_back(static_cast<char>(b));
    }
    return name;
}

std::optional<std::string> ansiToHost(std::string_view ansi) {
    // ASCII is spelt alike on both sides, and most names are nothing else.
    if (std::all_of(ansi.begin(), ansi.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(ansi);
    std::string out;
    out.reserve(ansi.size() * 2);
    for (char c : ansi) {
        auto u = static_cast<unsigned char>(c);
        char32_t cp = u;
        if (u >= 0x80 && u <= 0x9F) {
            cp = high1252[u - 0x80];
            if (cp == 0)
                return std::nullopt;
        }
        appendUtf8(out, cp);
    }
    return out;
}

} // namespace platform::dosfs
