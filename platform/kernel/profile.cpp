// The WIN.INI settings a program reads. Only the default printer exists here.
#include "platform/print.h"
#include "win/kernel.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Answers profile queries from a single built-in entry, device in the section windows, whose value
// is built from the default printer's name. The string and integer readers both go through
// profileValue and fall back to the caller's default when it gives nothing or an empty text.
// Section and key names match without regard to ASCII case, and a null name matches nothing.
bool sameText(const char* a, const char* b) {
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

// "name,driver,port" as Windows writes the default printer; the GDI printer DC knows "CUPS".
std::optional<std::string> profileValue(const char* section, const char* key) {
    if (!sameText(section, "windows") || !sameText(key, "device"))
        return std::nullopt;
    std::string printer = platform::defaultPrinterName();
    if (printer.empty())
        return std::string();
    return printer + ",CUPS,LPT1:";
}

int copyOut(const std::string& value, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    // One byte is kept for the NUL: "abcdef" with size 4 gives "abc" and returns 3.
    int n = std::min(static_cast<int>(value.size()), size - 1);
    std::memcpy(buffer, value.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

} // namespace

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
    if (!key) {
        // All key names of the section, each ended by a NUL, the list by a second NUL.
        std::string keys = sameText(section, "windows") ? std::string("device", 7) : "";
        if (!buffer || size < 2)
            return 0;
        // The 7 bytes of keys already include the NUL after "device", and two more are kept for
        // the end of the list. With size 5 the buffer gets "dev" and two NULs, and 3 is returned.
        int n = std::min(static_cast<int>(keys.size()), size - 2);
        std::memcpy(buffer, keys.data(), static_cast<std::size_t>(n));
        buffer[n] = '\0';
        buffer[n + 1] = '\0';
        return n;
    }
    auto value = profileValue(section, key);
    if (!value || value->empty())
        return copyOut(defaultValue ? defaultValue : "", buffer, size);
    return copyOut(*value, buffer, size);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    auto value = profileValue(section, key);
    if (!value || value->empty())
        return static_cast<UINT>(defaultValue);
    int number = 0;
    // Reads leading digits only and ignores what follows, so a printer named "2nd" gives 2, while
    // a name starting with a letter gives the default.
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), number);
    if (ec != std::errc() || end == value->data())
        return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(number);
}
