/*
 * Checks how entry names become DOS 8.3 aliases, without touching a disk: a folder here is just a
 * vector of names. isShortName says whether a name already is a valid 8.3 name, and assignAliases
 * takes a list of requests and returns the aliases in the same order. The order of the list
 * matters, because earlier entries are numbered first. The parameterized cases compare whole small
 * folders with their expected aliases, while the plain tests check rules over a list: shortened
 * bases, uniqueness and repeatable results.
 */
#include "kernel/dosfs/alias.h"

#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"

#include <algorithm>
#include <set>

using namespace platform::dosfs;

// Lower case is accepted, so validity does not depend on case. 12345678.123 sits exactly at the
// limits of eight and three characters; 123456789 and A.1234 each pass one of them by a single
// character.
TEST(ShortName, AcceptsOnlyValid83Names) {
    for (const char* good :
         {"A", "README.TXT", "readme.txt", "12345678.123", "A.B", "$#!~.{}", "CAF\xC9"})
        EXPECT_TRUE(isShortName(good)) << good;
    for (const char* bad :
         {"", ".PROFILE", "123456789", "A.1234", "A.B.C", "A B", "A+B", "A.", "A;1", "[X]"})
        EXPECT_FALSE(isShortName(bad)) << bad;
}

// Passes true for each name, which lets a valid 8.3 name become its own alias. The false case has
// its own test below.
std::vector<std::string> aliasesOf(const std::vector<std::string>& names) {
    std::vector<AliasRequest> requests;
    for (const std::string& name : names)
        requests.push_back({name, true});
    return assignAliases(requests);
}

struct AliasCase {
    std::vector<std::string> folder; // in the folder's order
    std::vector<std::string> aliases;
};

std::ostream& operator<<(std::ostream& out, const AliasCase& c) {
    return out << ::testing::PrintToString(c.folder);
}

// Only the TEST_P uses this class. The plain TESTs of the same name form a separate suite, since
// the instantiated one runs as Names/FolderAliases.
class FolderAliases : public ::testing::TestWithParam<AliasCase> {};

TEST_P(FolderAliases, AreBuiltAsWindows95BuildsThem) {
    EXPECT_EQ(aliasesOf(GetParam().folder), GetParam().aliases);
}

// An alias is the first six usable characters, a number, and three characters after the last dot.
// In archive.tar.gz the inner dot is dropped and ARCHIVETAR cut to ARCHIV, giving ARCHIV~1.GZ. In
// a+b=c;d the signs become underscores. report.html has a base that fits, but its long extension
// still forces a number.
INSTANTIATE_TEST_SUITE_P(
    Names, FolderAliases,
    ::testing::Values(
        AliasCase{{"readme.txt"}, {"README.TXT"}},
        AliasCase{{"Program Files", "Program Files (x86)"}, {"PROGRA~1", "PROGRA~2"}},
        AliasCase{{"archive.tar.gz"}, {"ARCHIV~1.GZ"}}, AliasCase{{"a.b.c"}, {"AB~1.C"}},
        AliasCase{{".profile"}, {"PROFIL~1"}}, AliasCase{{".config.json"}, {"CONFIG~1.JSO"}},
        AliasCase{{"report.html"}, {"REPORT~1.HTM"}}, AliasCase{{"a+b=c;d"}, {"A_B_C_~1"}},
        AliasCase{{"...."}, {"_~1"}},
        // The real name PROGRA~1 keeps its alias; the long name takes the next number.
        AliasCase{{"PROGRA~1", "Program Files"}, {"PROGRA~1", "PROGRA~2"}},
        // Two spellings that differ only in case: the first keeps the 8.3 name.
        AliasCase{{"README.TXT", "readme.txt"}, {"README.TXT", "README~1.TXT"}}),
    [](const auto& i) {
        std::string names;
        for (const std::string& n : i.param.folder)
            names += n + " ";
        return testnames::caseName(i.index, names);
    });

// Both names fold to A_B. The first request carries false and has to take a number, although it
// comes first and A_B is still free; the second then gets the plain name.
TEST(FolderAliases, AnUnspellableNameIsNeverItsOwnAlias) {
    std::vector<AliasRequest> requests{{"a_b", false}, {"a_b", true}};
    EXPECT_EQ(assignAliases(requests), (std::vector<std::string>{"A_B~1", "A_B"}));
}

// Base, tilde and number share eight characters, so the tenth name loses one more letter: LONGNA~9
// is followed by LONGN~10.
TEST(FolderAliases, TenAndMoreNumbersShortenTheBase) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back("Long name " + std::to_string(100 + i) + ".text");
    std::vector<std::string> aliases = aliasesOf(names);
    EXPECT_EQ(aliases[0], "LONGNA~1.TEX");
    EXPECT_EQ(aliases[8], "LONGNA~9.TEX");
    EXPECT_EQ(aliases[9], "LONGN~10.TEX");
    EXPECT_EQ(aliases[11], "LONGN~12.TEX");
}

// Upper case sorts first, so the two real 8.3 names come before the long ones. The nine-letter
// bases would all start at LONGNA~1, and have to skip the numbers that real entries already hold.
TEST(FolderAliases, AreUniqueAndNeverAnotherEntrysLongName) {
    std::vector<std::string> names{"LONGNA~2.TXT", "longname1.txt", "longname2.txt",
                                   "longname3.txt", "LONGNA~1.TXT"};
    std::sort(names.begin(), names.end());
    std::vector<std::string> aliases = aliasesOf(names);
    std::set<std::string> seen(aliases.begin(), aliases.end());
    EXPECT_EQ(seen.size(), aliases.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = 0; j < names.size(); ++j)
            if (i != j) {
                EXPECT_NE(aliases[i], names[j]) << names[i];
            }
}

TEST(FolderAliases, TheSameFolderAlwaysGivesTheSameAliases) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("Document number " + std::to_string(i) + ".doc");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(aliasesOf(names), aliasesOf(names));
}
