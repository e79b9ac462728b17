/*
 * Checks the string calls on Windows-1252 text, null pointers and length limits. Null counts as an
 * empty string when compared or measured, but formats as "(null)".
 */
#include "win/kernel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Strings, CompareWithoutCaseOverWindows1252) {
    // The bytes above 0x7F are upper and lower case pairs in Windows-1252, such as 0xC4 and 0xE4.
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"WEB.IDX", "web.idx", 0},
        {"\xC4pfel", "\xE4PFEL", 0},
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"\x8A", "\x9A", 0},
        {nullptr, "", 0},
    };
    for (const auto& c : cases) {
        int r = lstrcmpi(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign matters.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? c.a : "(null)") << " / " << c.b;
    }
}

TEST(Strings, CopyConcatenateAndMeasure) {
    char buffer[16];
    lstrcpy(buffer, "ding");
    lstrcat(buffer, ".wav");
    EXPECT_STREQ(buffer, "ding.wav");
    EXPECT_EQ(lstrlen(buffer), 8);
    EXPECT_EQ(lstrlen(nullptr), 0);
    // The 6 includes the terminator, so five characters are copied.
    lstrcpyn(buffer, "email.idx", 6);
    EXPECT_STREQ(buffer, "email");
}

TEST(Strings, WsprintfFormatsAsWindowsDoes) {
    char buffer[1100];
    wsprintf(buffer, "%d items!", 12);
    EXPECT_STREQ(buffer, "12 items!");
    // The braces give each variadic argument the exact type its format expects.
    wsprintf(buffer, "%ld/%lu/%lx", LONG{-5}, DWORD{4000000000u}, DWORD{0xBEEF});
    EXPECT_STREQ(buffer, "-5/4000000000/beef");
    wsprintf(buffer, "[%5s|%-4d|%03u|%c|%%]", "ab", 7, 9u, 'Z');
    EXPECT_STREQ(buffer, "[   ab|7   |009|Z|%]");
    wsprintf(buffer, "%s", static_cast<const char*>(nullptr));
    EXPECT_STREQ(buffer, "(null)");
    std::string big(2000, 'x');
    EXPECT_EQ(wsprintf(buffer, "%s", big.c_str()), 1023); // Windows' limit
    EXPECT_EQ(std::strlen(buffer), 1023u);
}

} // namespace
