/*
 * Feeds raw menu labels to the parser and compares the shown text, the underlined position, the
 * accelerator and the two alignment marks, then checks the access letter derived from a label. The
 * label cases share one parameterized test.
 */
#include "menus/menu_label.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace platform::menus;

namespace {

struct LabelCase {
    const char* raw;
    const char* text;
    // Counts in the shown text, not the raw one: "Fish && &Chips" becomes "Fish & Chips", where
    // the C is at 7. A label without a marked letter has -1.
    int underline;
    const char* accel;
    bool accelRight;
    bool rightJustify;
};

class MenuLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(MenuLabels, SplitIntoShownTextUnderlineAndAccelerator) {
    const LabelCase& c = GetParam();
    MenuLabel label = parseMenuLabel(c.raw);
    EXPECT_EQ(label.text, c.text);
    EXPECT_EQ(label.underline, c.underline);
    EXPECT_EQ(label.accel, c.accel);
    EXPECT_EQ(label.accelRight, c.accelRight);
    EXPECT_EQ(label.rightJustify, c.rightJustify);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuLabels,
    testing::Values(LabelCase{"&File", "File", 0, "", false, false},
                    LabelCase{"<&R>ead", "<R>ead", 1, "", false, false},
                    LabelCase{"Fish && &Chips", "Fish & Chips", 7, "", false, false},
                    LabelCase{"&Goodbye!  Alt+F4", "Goodbye!  Alt+F4", 0, "", false, false},
                    LabelCase{"&Close\tAlt+F4", "Close", 0, "Alt+F4", false, false},
                    LabelCase{"&Close\bAlt+F4", "Close", 0, "Alt+F4", true, false},
                    LabelCase{"\b&Help", "Help", 0, "", false, true},
                    LabelCase{"Plain", "Plain", -1, "", false, false},
                    LabelCase{"End&", "End", -1, "", false, false}),
    [](const auto& i) { return testnames::caseName(i.index, i.param.raw); });

TEST(MenuMnemonic, IsTheUpperCaseOfTheMarkedLetter) {
    EXPECT_EQ(menuMnemonic("E&xit"), 'X');
    EXPECT_EQ(menuMnemonic("<&u>tilities"), 'U');
    // The input is a single-byte accented letter; a sign-extended char would come out negative
    // instead of 0xC9.
    EXPECT_EQ(menuMnemonic("&\xe9t\xe9"), 0xC9);
    EXPECT_EQ(menuMnemonic("A && B"), 0);
}

} // namespace
