/*
 * Feeds menu script text to the parser and checks the resulting tree of menus and items, or the
 * error it reports instead. One larger script covers nesting, flags and lookup by name, and two
 * short ones cover numeric names and escapes. A table of faulty scripts then runs through a single
 * parameterized test that checks the line, part of the message, and that no menus come back. No
 * menu handles are created; the checks read the parsed structures directly.
 */
#include "menus/menu_script.h"

#include "win/menu.h"

#include "case_name.h"

#include <gtest/gtest.h>

using namespace platform::menus;

namespace {

// Mixes BEGIN/END with braces, upper with lower case keywords, decimal with hexadecimal numbers,
// and both comment forms, so one parse covers these spellings together.
constexpr const char* SCRIPT = R"(// two menus in one script
MAIN MENU DISCARDABLE
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&Read...", 100
    POPUP "<&V>iew"
    {
      MENUITEM "Inde&X", 200
      MENUITEM "&Item", 0x00C9, GRAYED
    }
    MENUITEM SEPARATOR
    MENUITEM "E&xit\tAlt+F4", 101, CHECKED INACTIVE
  END
  POPUP "&Help", HELP
  BEGIN
    MENUITEM "Say ""hi""", 30, MENUBREAK
  END
END

/* the second */
small menu
begin
  menuitem "One", 1
end
)";

TEST(MenuScript, ReadsNestedPopupsSeparatorsOptionsAndTexts) {
    MenuScript script = parseMenuScript(SCRIPT);
    // The later checks index into the result, so a parse error has to stop the test here.
    ASSERT_FALSE(script.error) << script.error->message;
    ASSERT_EQ(script.menus.size(), 2u);

    const ScriptMenu& main = script.menus[0];
    EXPECT_EQ(main.name, "MAIN");
    ASSERT_EQ(main.items.size(), 2u);
    const ScriptItem& file = main.items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_EQ(file.flags, MF_POPUP);
    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_EQ(file.items[0].id, 100u);
    EXPECT_EQ(file.items[1].flags, MF_POPUP);
    ASSERT_EQ(file.items[1].items.size(), 2u);
    // The script writes this number as 0x00C9: 12 * 16 + 9 = 201.
    EXPECT_EQ(file.items[1].items[1].id, 201u);
    EXPECT_EQ(file.items[1].items[1].flags, MF_GRAYED);
    EXPECT_EQ(file.items[2].flags, MF_SEPARATOR);
    EXPECT_EQ(file.items[3].text, "E&xit\tAlt+F4");
    // INACTIVE becomes MF_DISABLED, while GRAYED above becomes MF_GRAYED; options written without
    // a comma between them still combine.
    EXPECT_EQ(file.items[3].flags, MF_CHECKED | MF_DISABLED);

    const ScriptItem& help = main.items[1];
    EXPECT_EQ(help.flags, MF_POPUP | MF_HELP);
    // Inside a quoted text a doubled quote stands for one quote character.
    EXPECT_EQ(help.items[0].text, "Say \"hi\"");
    EXPECT_EQ(help.items[0].flags, MF_MENUBREAK);

    // The script spells this name "small", so the match ignores case. The result points into
    // script.menus and lives no longer than the script.
    EXPECT_EQ(findScriptMenu(script, "Small"), &script.menus[1]);
    EXPECT_EQ(findScriptMenu(script, "none"), nullptr);
}

TEST(MenuScript, NumericNamesMatchWithOrWithoutHash) {
    MenuScript script = parseMenuScript("7 MENU BEGIN MENUITEM \"A\", 1 END");
    ASSERT_FALSE(script.error);
    EXPECT_NE(findScriptMenu(script, "#7"), nullptr);
    EXPECT_NE(findScriptMenu(script, "7"), nullptr);
}

TEST(MenuScript, EscapesInTexts) {
    MenuScript script = parseMenuScript(R"(M MENU BEGIN MENUITEM "a\tb\\c\"d\ae", 1 END)");
    ASSERT_FALSE(script.error);
    // The script's \a turns into the backspace character, value 8, and the e after it stays an
    // ordinary letter.
    EXPECT_EQ(script.menus[0].items[0].text, "a\tb\\c\"d\be");
}

struct BadScript {
    const char* text;
    int line;
    const char* message; // part of the message
};

class MenuScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(MenuScriptErrors, NameTheLineAndTheFault) {
    const BadScript& bad = GetParam();
    MenuScript script = parseMenuScript(bad.text);
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, bad.line);
    EXPECT_NE(script.error->message.find(bad.message), std::string::npos) << script.error->message;
    // A fault discards the whole result: the last case holds a complete menu before its stray END,
    // yet no menu is returned.
    EXPECT_TRUE(script.menus.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuScriptErrors,
    testing::Values(
        BadScript{"", 1, "no MENU statement"},
        BadScript{"M MENU\nBEGIN\n  MENUITEM \"A\" 1\nEND\n", 3, "\",\" and the command number"},
        BadScript{"M MENU\nBEGIN\n  MENUITEM \"A\", 1\n", 4, "expected END"},
        BadScript{"M MENU\nBEGIN\n  MENUITEM \"A, 1\nEND\n", 3, "closing quote"},
        BadScript{"M MENU\nBEGIN\n\n  MENUITEM \"A\", 1, BOLD\nEND\n", 4, "unknown item option"},
        BadScript{"M MENU\nBEGIN\n  MENUITEM \"A\", 70000\nEND\n", 3, "larger than 65535"},
        BadScript{"M MENU\nBEGIN\n  MENUITEM \"A\", 12x\nEND\n", 3, "bad number"},
        BadScript{"M MENU\nBEGIN\n  MENUITEM \"A\", 1,\nEND\n", 3, "an item option"},
        BadScript{"M MENU\nBEGIN\n  POPUP \"P\"\n  MENUITEM \"A\", 1\nEND\n", 4, "expected BEGIN"},
        BadScript{"M MENUX\nBEGIN\nEND\n", 1, "expected MENU"},
        BadScript{"M MENU\nBEGIN\n  ITEM \"A\", 1\nEND\n", 3, "MENUITEM, POPUP or END"},
        BadScript{"M MENU\nBEGIN\n  MENUITEM \"\\q\", 1\nEND\n", 3, "unknown escape"},
        BadScript{"M MENU\nBEGIN\n  MENUITEM @\nEND\n", 3, "unexpected character '@'"},
        BadScript{"/* line 1\nline 2 */ M MENU\nBEGIN\nEND\nEND\n", 5, "a menu name"}),
    [](const auto& i) { return testnames::caseName(i.index, i.param.message); });

} // namespace
