#include "store/ansi_text.h"
#include "store/file_names.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include <string>

namespace vellory {
namespace {

std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) {
        s += static_cast<char>(c);
    }
    return s;
}

struct CaseMapping {
    std::string lower;
    std::string upper;
};

void PrintTo(const CaseMapping& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.lower);
}

class AnsiCaseTest : public ::testing::TestWithParam<CaseMapping> {};

TEST_P(AnsiCaseTest, MapsBothWays) {
    EXPECT_EQ(toUpperAnsi(GetParam().lower), GetParam().upper);
    EXPECT_EQ(toLowerAnsi(GetParam().upper), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(Table, AnsiCaseTest,
                         ::testing::Values(CaseMapping{"web.idx", "WEB.IDX"},
                                           CaseMapping{bytes({224}), bytes({192})},
                                           CaseMapping{bytes({247}), bytes({215})},
                                           CaseMapping{bytes({254}), bytes({222})},
                                           CaseMapping{"a1-z_@[", "A1-Z_@["}),
                         [](const auto& i) { return testnames::caseName(i.index, i.param.lower); });

TEST(AnsiCaseTest, BytesOutsideTheRangesStay) {
    const std::string untouched = bytes({255, 191, 223, 0, 127, 128, '{', '`'});
    EXPECT_EQ(toUpperAnsi(untouched), untouched);
    EXPECT_EQ(toLowerAnsi(untouched), untouched);
}

struct TextCase {
    std::string input;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.input);
}

class BareFileNameTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(BareFileNameTest, TakesTheTextAfterTheLastBackslash) {
    EXPECT_EQ(bareFileName(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BareFileNameTest,
                         ::testing::Values(TextCase{"C:\\DATA\\NET\\web.idx", "web.idx"},
                                           TextCase{"email.idx", "email.idx"}, TextCase{"C:\\", ""},
                                           TextCase{"", ""}, TextCase{"C:/a/b.idx", "C:/a/b.idx"}),
                         [](const auto& i) { return testnames::caseName(i.index, i.param.input); });

TEST(DisplayNameTest, UpperCasesTheBareName) {
    EXPECT_EQ(displayName("C:\\VELLORY\\web.idx"), "WEB.IDX");
    EXPECT_EQ(displayName("Email.Idx"), "EMAIL.IDX");
    EXPECT_EQ(displayName(""), "");
}

class TrimSpacesTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TrimSpacesTest, RemovesOnlyOuterBlanks) {
    EXPECT_EQ(trimSpaces(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TrimSpacesTest,
                         ::testing::Values(TextCase{"  two  words  ", "two  words"},
                                           TextCase{"      ", ""}, TextCase{"", ""},
                                           TextCase{"\tkeep\t", "\tkeep\t"}, TextCase{"x", "x"}),
                         [](const auto& i) { return testnames::caseName(i.index, i.param.input); });

TEST(NulsAsBlanksTest, TurnsEachNulIntoABlankAndKeepsTheRest) {
    EXPECT_EQ(nulsAsBlanks(std::string("\0a\0\0b\0", 6)), " a  b ");
    EXPECT_EQ(nulsAsBlanks("\xFB\t x"), "\xFB\t x");
    EXPECT_EQ(nulsAsBlanks(""), "");
}

struct ShortenCase {
    std::string text;
    int n;
    std::string expected;
};

void PrintTo(const ShortenCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text) << " " << c.n;
}

class ShortenPathTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenPathTest, KeepsHeadAndTail) {
    EXPECT_EQ(shortenPath(GetParam().text, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortenPathTest,
                         ::testing::Values(ShortenCase{"C:\\SHORT", 10, "C:\\SHORT"},
                                           ShortenCase{"0123456789", 10, "0123456789"},
                                           ShortenCase{"C:\\VERY\\LONG\\FOLDER\\NAME.TXT", 14,
                                                       "C:\\...NAME.TXT"},
                                           ShortenCase{"abcdefghijk", 10, "abc...hijk"}),
                         [](const auto& i) { return testnames::caseName(i.index, i.param.text); });

TEST(ShortenPathTest, ShortenedTextHasExactlyNCharacters) {
    const std::string longPath(100, 'p');
    EXPECT_EQ(shortenPath(longPath, 42).size(), 42u);
}

class BackupFileNameTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(BackupFileNameTest, ReplacesEverythingAfterTheFirstDot) {
    EXPECT_EQ(backupFileName(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BackupFileNameTest,
                         ::testing::Values(TextCase{"web.idx", "web.bak"},
                                           TextCase{"archive.tar.gz", "archive.bak"},
                                           TextCase{"README", "README.bak"},
                                           TextCase{"name.", "name.bak"}),
                         [](const auto& i) { return testnames::caseName(i.index, i.param.input); });

} // namespace
} // namespace vellory
