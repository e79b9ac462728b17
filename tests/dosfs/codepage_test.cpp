/*
 * Checks the conversion between UTF-8 host names and the Windows-1252 names that DOS programs see,
 * and the upper and lower case pairs of that code page. The two directions treat what they cannot
 * convert differently: hostToAnsi puts an underscore in its place and clears exact, while
 * ansiToHost refuses the whole string. A round trip over the single bytes ties both together.
 */
#include "kernel/dosfs/codepage.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include <ostream>

using namespace platform::dosfs;

// exact is false as soon as one character was replaced, since the text then no longer spells the
// host name.
struct HostNameCase {
    std::string host;
    std::string ansi;
    bool exact;
};

std::ostream& operator<<(std::ostream& out, const HostNameCase& c) {
    return out << ::testing::PrintToString(c.host);
}

class HostToAnsi : public ::testing::TestWithParam<HostNameCase> {};

TEST_P(HostToAnsi, ShowsWhatDosCanSpell) {
    AnsiName name = hostToAnsi(GetParam().host);
    EXPECT_EQ(name.text, GetParam().ansi);
    EXPECT_EQ(name.exact, GetParam().exact);
}

// A valid character that cannot be shown gives one underscore whatever its length, so two
// three-byte characters give two. Invalid bytes are replaced one by one: C0 AF gives two
// underscores and must not be decoded as a slash, which would put a separator into a name. The
// literal with FF is split because the b after it would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Names, HostToAnsi,
    ::testing::Values(HostNameCase{"readme.txt", "readme.txt", true},
                      HostNameCase{"Caf\xC3\xA9", "Caf\xE9", true},     // é
                      HostNameCase{"\xE2\x82\xAC 10", "\x80 10", true}, // €
                      HostNameCase{"\xC5\x92uvre", "\x8Cuvre", true},   // Œ
                      HostNameCase{"back\\slash", "back_slash", false},
                      HostNameCase{"tab\there", "tab_here", false},
                      HostNameCase{"star*", "star_", false},
                      HostNameCase{"\xE6\x97\xA5\xE6\x9C\xAC", "__", false}, // not in 1252
                      HostNameCase{"bad\xFF"
                                   "byte",
                                   "bad_byte", false},                       // not UTF-8
                      HostNameCase{"over\xC0\xAFlong", "over__long", false}, // overlong "/"
                      HostNameCase{"\xC2\x81", "_", false}),
    [](const auto& i) { return testnames::caseName(i.index, i.param.host); }); // C1 control

TEST(AnsiToHost, WritesUtf8AndRefusesBytesWithoutCharacter) {
    EXPECT_EQ(ansiToHost("Caf\xE9"), std::optional<std::string>("Caf\xC3\xA9"));
    EXPECT_EQ(ansiToHost("\x80"), std::optional<std::string>("\xE2\x82\xAC"));
    EXPECT_EQ(ansiToHost("\x9F"), std::optional<std::string>("\xC5\xB8"));
    EXPECT_EQ(ansiToHost("a\x81"), std::nullopt);
    EXPECT_EQ(ansiToHost("a\x9D"), std::nullopt);
}

// Control bytes are left out by starting at 0x20, and bytes without a character are skipped.
// isNameByte excludes those such as the star, which come back as an underscore.
TEST(AnsiToHost, RoundTripsEveryCharacter) {
    for (int b = 0x20; b < 0x100; ++b) {
        std::string one(1, static_cast<char>(b));
        std::optional<std::string> host = ansiToHost(one);
        if (!host)
            continue;
        AnsiName back = hostToAnsi(*host);
        if (isNameByte(one[0])) {
            EXPECT_EQ(back.text, one) << b;
        }
    }
}

// In the upper half a pair usually lies 0x20 apart, as E9 and C9, but FF pairs with 9F and 9A with
// 8A. F7, the division sign, stays as it is.
TEST(AnsiCase, FollowsTheWindows1252Pairs) {
    EXPECT_EQ(toUpperAnsi("abc\xE9\xFE\xF7\xFF"), "ABC\xC9\xDE\xF7\x9F");
    // s, oe and z with their marks, and y with diaeresis, stand in 0x80-0x9F.
    EXPECT_EQ(toUpperAnsi("\x9A\x9C\x9E\xFF"), "\x8A\x8C\x8E\x9F");
    for (char c : std::string("\x8A\x8C\x8E\x9F"))
        EXPECT_EQ(toUpperAnsi(toLowerAnsi(c)), c);
    EXPECT_EQ(toLowerAnsi('\xC9'), '\xE9');
    EXPECT_EQ(toLowerAnsi('\xD7'), '\xD7'); // the multiplication sign has no pair
}
