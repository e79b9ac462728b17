/*
 * Checks two wildcard matchers against tables of pattern, name and expected answer. The short
 * matcher is held to 8.3 rules, where name and extension are matched as separate fields; the long
 * one treats the dot as a character like others, except that "*.*" also takes a name without a
 * dot. Both suites share one case type and one naming function, so a new case is one more table
 * row.
 */
#include "kernel/dosfs/pattern.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace platform::dosfs;

struct PatternCase {
    const char* pattern;
    const char* name;
    bool matches;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the struct
// would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const PatternCase& c) {
    return out << c.pattern << " " << c.name;
}

// Wildcards spelt out, since a case name keeps only letters and digits.
std::string patternName(const ::testing::TestParamInfo<PatternCase>& info) {
    std::string text;
    // Each wildcard becomes a word and other characters pass through, so "A?.TXT" gives "AAny.TXT"
    // before caseName sees it.
    for (const char* c = info.param.pattern; *c; ++c)
        text += *c == '*'   ? std::string("Star")
                : *c == '?' ? std::string("Any")
                            : std::string(1, *c);
    return testnames::caseName(info.index, text + " " + info.param.name);
}

class ShortPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ShortPattern, MatchesIn83Fields) {
    EXPECT_EQ(matchShortPattern(GetParam().pattern, GetParam().name), GetParam().matches)
        << GetParam().pattern << " " << GetParam().name;
}

// A missing extension field matches only a missing extension, so "*" takes README but not
// README.TXT, while "*.*" takes both. In "A?.TXT" the question mark may stand for nothing at the
// end of the field. TOOLONGNAME has eleven characters and no dot, so it fits no 8.3 field and even
// "*.*" refuses it.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ShortPattern,
    ::testing::Values(
        PatternCase{"*.*", "README.TXT", true}, PatternCase{"*.*", "README", true},
        PatternCase{"*", "README", true}, PatternCase{"*", "README.TXT", false},
        PatternCase{"*.TXT", "readme.txt", true}, PatternCase{"*.TXT", "README.TX", false},
        PatternCase{"R*.T?T", "README.TXT", true}, PatternCase{"A?.TXT", "A.TXT", true},
        PatternCase{"????????.???", "ABCDEFGH.IJK", true},
        PatternCase{"R*ME.TXT", "README.TXT", true}, // rest ignored
        PatternCase{"README.TXT", "README.TXT", true}, PatternCase{"README", "README.TXT", false},
        PatternCase{"*.*", "TOOLONGNAME", false}, PatternCase{"", "A", false}),
    patternName);

class LongPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(LongPattern, MatchesAnyRun) {
    EXPECT_EQ(matchLongPattern(GetParam().pattern, GetParam().name), GetParam().matches)
        << GetParam().pattern << " " << GetParam().name;
}

// Here "?" needs exactly one character, so it fails on "ab", and the whole name must be used up:
// "*.htm" does not match "report.html".
INSTANTIATE_TEST_SUITE_P(Patterns, LongPattern,
                         ::testing::Values(PatternCase{"*", "Program Files", true},
                                           PatternCase{"*.*", "Program Files", true},
                                           PatternCase{"*.html", "report.HTML", true},
                                           PatternCase{"*.htm", "report.html", false},
                                           PatternCase{"Prog*Files", "Program Files", true},
                                           PatternCase{"?", "ab", false},
                                           PatternCase{"a*b*c", "aXbYbZc", true},
                                           PatternCase{"a*b*c", "aXbYbZ", false}),
                         patternName);
