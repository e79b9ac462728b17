// The string functions of KERNEL and USER's wsprintf.
#include "win/kernel.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Copies, joins, compares and formats ANSI strings for the program. The copy and join calls return
// null for a null argument, while the length and compare calls treat null as an empty string.
// lowerAnsi folds single bytes for lstrcmpi, and wsprintf only wraps wvsprintf, which does the
// formatting.
unsigned char lowerAnsi(unsigned char c) {
    // In the Windows code page 0xC0 to 0xDE are capitals 0x20 below their small letters, except
    // 0xD7, the multiplication sign. The cases below lie at other distances: 0x8A becomes 0x9A,
    // and 0x9F becomes 0xFF.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

} // namespace

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
    if (!destination || !source)
        return nullptr;
    return std::strcpy(destination, source);
}

// Size counts the NUL, so size 4 copies "abcdef" as "abc". The result is terminated whenever size
// is positive.
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int size) {
    if (!destination || !source || size <= 0)
        return nullptr;
    int i = 0;
    for (; i < size - 1 && source[i]; ++i)
        destination[i] = source[i];
    destination[i] = '\0';
    return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
    if (!destination || !source)
        return nullptr;
    return std::strcat(destination, source);
}

int lstrlen(LPCSTR text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

int lstrcmp(LPCSTR a, LPCSTR b) {
    return std::strcmp(a ? a : "", b ? b : "");
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;; ++x, ++y) {
        unsigned char cx = lowerAnsi(*x);
        unsigned char cy = lowerAnsi(*y);
        // Equal bytes that are both zero end the loop with 0. The bytes are unsigned, so letters
        // above 0x7F sort after ASCII.
        if (cx != cy || !cx)
            return cx < cy ? -1 : (cx > cy ? 1 : 0);
    }
}

int wvsprintf(LPSTR buffer, LPCSTR format, std::va_list arguments) {
    // The limit includes the NUL, so at most 1023 characters reach the buffer, which the caller
    // must make large enough.
    constexpr std::size_t limit = 1024;
    if (!buffer)
        return 0;
    std::string out;
    for (const char* p = format ? format : ""; *p && out.size() < limit; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // %[-#0]*[width][.precision][l|h]type, rebuilt as a printf spec of fixed width types.
        std::string spec = "%";
        ++p;
        while (*p == '-' || *p == '#' || *p == '0' || *p == ' ' || *p == '+')
            spec += *p++;
        while (*p >= '0' && *p <= '9')
            spec += *p++;
        if (*p == '.') {
            spec += *p++;
            while (*p >= '0' && *p <= '9')
                spec += *p++;
        }
        // "l" is 32 bits here as in Windows, the width of int.
        if (*p == 'l' || *p == 'h')
            ++p;
        char piece[limit + 1];
        switch (*p) {
        case 'd':
        case 'i': {
            // The length letter was dropped, so the argument is fetched as a plain int: "%-08ld"
            // becomes the spec "%-08d".
            int v = va_arg(arguments, int);
            std::snprintf(piece, sizeof piece, (spec + "d").c_str(), v);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned v = va_arg(arguments, unsigned);
            std::snprintf(piece, sizeof piece, (spec + *p).c_str(), v);
            break;
        }
        case 'c':
            std::snprintf(piece, sizeof piece, (spec + "c").c_str(), va_arg(arguments, int));
            break;
        case 's': {
            const char* s = va_arg(arguments, const char*);
            std::snprintf(piece, sizeof piece, (spec + "s").c_str(), s ? s : "(null)");
            break;
        }
        case '\0':
            // The format ended inside a spec. Stepping back lets the loop's ++p land on the NUL
            // again and stop, not run past it.
            --p;
            piece[0] = '\0';
            break;
        default:
            // Prints the character itself and takes no argument, which is also how "%%" gives "%".
            piece[0] = *p;
            piece[1] = '\0';
            break;
        }
        out += piece;
    }
    if (out.size() > limit - 1)
        out.resize(limit - 1);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return static_cast<int>(out.size());
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    int n = wvsprintf(buffer, format, arguments);
    va_end(arguments);
    return n;
}
