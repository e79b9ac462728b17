/*
 * Builds menus from script text and reads them back through the Win32 menu calls, and in one place
 * through the Menu object behind the handle. One larger script serves both the full build and the
 * lookup of a name it does not define, while a short second script carries the syntax fault. Both
 * failing cases expect a null handle together with a message in the error string.
 */
#include "menus/menu_build.h"
#include "menus/menu_table.h"

#include <gtest/gtest.h>

using namespace platform::menus;

namespace {

constexpr const char* SCRIPT = R"(MENU_1 MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "<&R>ead", 1
    POPUP "<&V>iew"
    BEGIN
      MENUITEM "Inde&X", 200
      MENUITEM "&Item", 201
    END
    MENUITEM "<&K>lear", 6
    MENUITEM SEPARATOR
    MENUITEM "<&B>ubble On", 7, CHECKED
    MENUITEM SEPARATOR
    MENUITEM "<&Q>uit", 8
  END
  POPUP "&Data"
  BEGIN
    MENUITEM "Inter<&N>et Web Site", 10, CHECKED
    MENUITEM "<&E>mail Address", 11, CHECKED
  END
  POPUP "&Help", HELP
  BEGIN
    MENUITEM "<&C>ontents", 30
    MENUITEM SEPARATOR
    MENUITEM "<&Q>uit", 8
  END
END
)";

// The buffer starts zeroed, so a lookup that writes nothing reads as an empty string.
std::string text(HMENU menu, UINT pos) {
    char buffer[40] = {};
    GetMenuString(menu, pos, buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
}

TEST(MenuFromScript, BuildsNestedPopupsSeparatorsChecksAndTheRightPopup) {
    std::string error;
    // The name is given in lower case while the script says MENU_1, so the match has to ignore
    // case.
    HMENU bar = menuFromScript(SCRIPT, "menu_1", error);
    ASSERT_NE(bar, nullptr) << error;
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(text(bar, 0), "&File");
    EXPECT_EQ(text(bar, 2), "&Help");
    // For a pop-up the high byte holds its item count. Separators count and the nested View counts
    // once, which makes 7.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (7u << 8) | MF_POPUP);

    HMENU file = GetSubMenu(bar, 0);
    EXPECT_EQ(text(file, 0), "<&R>ead");
    HMENU view = GetSubMenu(file, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetMenuItemCount(view), 2);
    EXPECT_EQ(GetMenuItemID(view, 1), 201u);
    EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), MF_SEPARATOR);
    // A lookup by command descends from the bar into the pop-ups: 7 lies in "&File" and 11 in
    // "&Data".
    EXPECT_EQ(GetMenuState(bar, 7, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 6, MF_BYCOMMAND), MF_UNCHECKED);

    // The same command twice: by command the first one is found, in "&File".
    EXPECT_EQ(CheckMenuItem(bar, 8, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(file, 6, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 2), 2, MF_BYPOSITION), MF_UNCHECKED);

    // The help pop-up keeps its right-end mark.
    platform::menus::Menu* m = findMenu(bar);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->items[2].flags & MF_HELP);
    EXPECT_FALSE(m->items[1].flags & MF_HELP);
    EXPECT_TRUE(DestroyMenu(bar));
}

TEST(MenuFromScript, AFaultNamesItsLineAndGivesNoMenu) {
    std::string error;
    HMENU menu =
        menuFromScript("M MENU\nBEGIN\n  MENUITEM \"A\", 1\n  MENUITEM \"B\"\nEND\n", "M", error);
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
}

TEST(MenuFromScript, AnUnknownNameGivesNoMenu) {
    std::string error;
    EXPECT_EQ(menuFromScript(SCRIPT, "MENU_2", error), nullptr);
    EXPECT_NE(error.find("MENU_2"), std::string::npos);
}

} // namespace
