// Reading the number at the start of a typed text.
#include "frame/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace filedeck {
namespace {

struct NumberCase {
    const char* name;
    const char* text;
    // Empty when no number starts the text, which differs from a number 0.
    std::optional<double> value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase; without it a failure would show the case as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Reading stops at the first character that cannot continue the number: "%1021" takes binary 10,
// which is 2, and "3e" gives 3 because no digit follows the e. A prefix needs at least one digit
// of its base, and a sign before a prefix gives no number. "$1FFFFFFFF" is 2 to the 33rd less 1,
// so results are not cut to 32 bits.
const NumberCase numberCases[] = {
    {"Digits", "42", 42},
    {"TextAfterTheNumber", "12abc", 12},
    {"LeadingBlanks", "  7", 7},
    {"LeadingTab", "\t7", 7},
    {"BlankInsideEndsTheNumber", "1 2", 1},
    {"Fraction", "3.9", 3.9},
    {"NegativeFraction", "-0.5", -0.5},
    {"PlusSign", "+8", 8},
    {"PointFirst", ".5", 0.5},
    {"PointLast", "5.", 5},
    {"Exponent", "1e2", 100},
    {"CapitalExponentWithSign", "25E-1", 2.5},
    {"ExponentWithoutDigitsIsText", "3e", 3},
    {"ExponentSignWithoutDigitsIsText", "3e+x", 3},
    {"DollarHex", "$10", 16},
    {"AmpersandHex", "&H1F", 31},
    {"SmallLettersHex", "&hff", 255},
    {"PercentBinary", "%101", 5},
    {"AmpersandXBinary", "&X11", 3},
    {"BinaryStopsAtTwo", "%1021", 2},
    {"AmpersandOOctal", "&O17", 15},
    {"AmpersandQOctal", "&q10", 8},
    {"OctalStopsAtEight", "&O78", 7},
    {"BeyondThirtyTwoBits", "99999999999", 99999999999.0},
    {"HexBeyondThirtyTwoBits", "$1FFFFFFFF", 8589934591.0},
    {"BeyondADouble", "1e999", kInfinity},
    {"Letters", "abc", std::nullopt},
    {"Empty", "", std::nullopt},
    {"OnlyBlanks", "   ", std::nullopt},
    {"SignAlone", "-", std::nullopt},
    {"PointAlone", ".", std::nullopt},
    {"PrefixWithoutDigits", "$", std::nullopt},
    {"PrefixWithoutHexDigits", "&Hxyz", std::nullopt},
    {"AmpersandAlone", "&", std::nullopt},
    {"UnknownPrefix", "&Z1", std::nullopt},
    {"SignBeforeAPrefix", "-$10", std::nullopt},
};

class ReadNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsTheNumberAtTheStart) {
    const NumberCase& c = GetParam();
    const auto value = readNumber(c.text);
    // A mismatch ends the test here, so the dereference below is reached only when both hold a
    // value.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (c.value) {
        EXPECT_DOUBLE_EQ(*value, *c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber, ::testing::ValuesIn(numberCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace filedeck
