/*
 * Runs parseMnemonic over a table of labels: "&" marks the next letter, "&&" shows one "&", and
 * the first mark wins.
 */
#include "dialogs/mnemonic.h"

#include <gtest/gtest.h>

using platform::parseMnemonic;

TEST(Mnemonic, Parses) {
    struct Case {
        const char* in;
        const char* shown;
        // Counted in the shown text: "A&&B &c" becomes "A&B c" with index 4.
        int underline;
        char key;
    };
    for (auto c :
         {Case{"&Yes", "Yes", 0, 'Y'}, Case{"E&xit", "Exit", 1, 'X'},
          Case{"[between 1 && 12]", "[between 1 & 12]", -1, 0}, Case{"A&&B &c", "A&B c", 4, 'C'},
          Case{"plain", "plain", -1, 0}, Case{"end&", "end", -1, 0}, Case{"&a&b", "ab", 0, 'A'}}) {
        auto m = parseMnemonic(c.in);
        EXPECT_EQ(m.shown, c.shown) << c.in;
        EXPECT_EQ(m.underline, c.underline) << c.in;
        EXPECT_EQ(m.key, c.key) << c.in;
    }
}
