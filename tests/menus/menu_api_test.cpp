/*
 * Checks the Win32 menu calls on a small tree of menus: looking items up, changing their state and
 * text, inserting and removing them, and destroying the tree. Most tests build a fresh SmallBar,
 * act on it through one handle and read the result back, often through the handle of the pop-up
 * below. A position counts only within the menu given, while a command number is also searched for
 * in its pop-ups; the default item is the exception and stays within one menu. An attached pop-up
 * belongs to its parent and is destroyed with it.
 */
#include "win/menu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// All bits set, which is -1 as a signed value. The calls return it for "no such item", and
// SetMenuDefaultItem takes it to clear the default.
constexpr UINT NO_ITEM = 0xFFFFFFFF;

// The flags decide whether item is a position or a command number.
std::string menuString(HMENU menu, UINT item, UINT flags) {
    char buffer[64];
    GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return buffer;
}

// A bar with "&File" (Open 1, separator, Exit 2 checked) and "&Edit" > "&Find" (Next 10).
struct SmallBar {
    // The handles are made before the constructor body runs, so it can fill and link them. Find
    // hangs under Edit, two levels below the bar, which lets the tests search deeper than one
    // pop-up.
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU edit = CreatePopupMenu();
    HMENU find = CreatePopupMenu();
    SmallBar() {
        AppendMenu(file, MF_STRING, 1, "&Open");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING | MF_CHECKED, 2, "E&xit");
        AppendMenu(find, MF_STRING, 10, "&Next");
        AppendMenu(edit, MF_POPUP, reinterpret_cast<UINT_PTR>(find), "&Find");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    }
};

TEST(MenuApi, ReportsStructureByPositionAndCommand) {
    SmallBar m;
    EXPECT_EQ(GetMenuItemCount(m.bar), 2);
    EXPECT_EQ(GetSubMenu(m.bar, 0), m.file);
    EXPECT_EQ(GetSubMenu(m.bar, 2), nullptr);
    EXPECT_EQ(GetMenuItemID(m.bar, 0), NO_ITEM); // a pop-up
    EXPECT_EQ(GetMenuItemID(m.file, 2), 2u);
    EXPECT_EQ(GetMenuItemID(m.file, 9), NO_ITEM);
    // For a pop-up the state holds its item count above the low eight bits. File has 3 items,
    // hence 3 << 8.
    EXPECT_EQ(GetMenuState(m.bar, 0, MF_BYPOSITION), (3u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(m.file, 1, MF_BYPOSITION), MF_SEPARATOR);
    // By command the search goes down into the pop-ups.
    EXPECT_EQ(GetMenuState(m.bar, 2, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(menuString(m.bar, 10, MF_BYCOMMAND), "&Next");
    EXPECT_EQ(GetMenuState(m.bar, 99, MF_BYCOMMAND), NO_ITEM);
}

TEST(MenuApi, GetMenuStringStaysInsideTheBuffer) {
    SmallBar m;
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // The size 3 includes the ending NUL, so "&File" is cut to "&F", the result is 2 and the
    // fourth byte stays untouched. With a null buffer the call returns the full length, 5.
    EXPECT_EQ(GetMenuString(m.bar, 0, buffer, 3, MF_BYPOSITION), 2);
    EXPECT_STREQ(buffer, "&F");
    EXPECT_EQ(buffer[3], 'x');
    EXPECT_EQ(GetMenuString(m.bar, 0, nullptr, 0, MF_BYPOSITION), 5);
    EXPECT_EQ(GetMenuString(m.bar, 0, buffer, 0, MF_BYPOSITION), 0);
    EXPECT_EQ(GetMenuString(m.bar, 77, buffer, 4, MF_BYCOMMAND), 0);
}

TEST(MenuApi, CheckMenuItemReturnsThePreviousState) {
    SmallBar m;
    EXPECT_EQ(CheckMenuItem(m.bar, 2, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    // Unchecking twice shows that the result is the state before the call, not whether something
    // changed.
    EXPECT_EQ(CheckMenuItem(m.bar, 2, MF_BYCOMMAND | MF_UNCHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(m.bar, 2, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(m.file, 2, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(m.file, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(m.bar, 42, MF_BYCOMMAND | MF_CHECKED), NO_ITEM);
}

TEST(MenuApi, EnableMenuItemReturnsThePreviousState) {
    SmallBar m;
    EXPECT_EQ(EnableMenuItem(m.bar, 1, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(m.bar, 1, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    // By position, 1 is Edit on the bar; by command, the same number meant Open inside File. Edit
    // holds one item, hence 1 << 8 in the state below.
    EXPECT_EQ(EnableMenuItem(m.bar, 1, MF_BYPOSITION | MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(m.bar, 1, MF_BYPOSITION), (1u << 8) | MF_POPUP | MF_DISABLED);
}

TEST(MenuApi, ModifyMenuByCommandRenamesAndKeepsTheCommand) {
    SmallBar m;
    ASSERT_TRUE(ModifyMenu(m.bar, 2, MF_BYCOMMAND | MF_STRING, 2, "&Goodbye!  Alt+F4"));
    EXPECT_EQ(menuString(m.file, 2, MF_BYPOSITION), "&Goodbye!  Alt+F4");
    EXPECT_EQ(GetMenuItemID(m.file, 2), 2u);
    // Exit was checked at first. The call passed no MF_CHECKED, so the check mark is gone.
    EXPECT_EQ(GetMenuState(m.file, 2, MF_BYPOSITION), MF_STRING); // new flags replace the old
    EXPECT_FALSE(ModifyMenu(m.bar, 55, MF_BYCOMMAND, 55, "x"));
}

// MF_HILITE is a state the item keeps, as GetMenuState tells.
TEST(MenuApi, HiliteIsKeptByAppendInsertAndModify) {
    SmallBar m;
    ASSERT_TRUE(AppendMenu(m.file, MF_STRING | MF_HILITE, 8, "&Lit"));
    ASSERT_TRUE(InsertMenu(m.file, 0, MF_BYPOSITION | MF_HILITE, 9, "&First"));
    EXPECT_EQ(GetMenuState(m.file, 8, MF_BYCOMMAND) & MF_HILITE, MF_HILITE);
    EXPECT_EQ(GetMenuState(m.file, 9, MF_BYCOMMAND) & MF_HILITE, MF_HILITE);
    // Without MF_HILITE in the new flags the highlight is lost, as with any state that ModifyMenu
    // is not given again.
    ASSERT_TRUE(ModifyMenu(m.file, 9, MF_BYCOMMAND | MF_STRING, 9, "&First"));
    EXPECT_EQ(GetMenuState(m.file, 9, MF_BYCOMMAND) & MF_HILITE, 0u);
    ASSERT_TRUE(ModifyMenu(m.file, 9, MF_BYCOMMAND | MF_HILITE, 9, "&First"));
    EXPECT_EQ(GetMenuState(m.file, 9, MF_BYCOMMAND) & MF_HILITE, MF_HILITE);
}

TEST(MenuApi, InsertByPositionAndBeforeACommand) {
    SmallBar m;
    ASSERT_TRUE(InsertMenu(m.file, 0, MF_BYPOSITION, 5, "&New"));
    ASSERT_TRUE(InsertMenu(m.bar, 2, MF_BYCOMMAND, 6, "&Save")); // into File, before Exit
    // Position 0xFFFFFFFF means the end. The order is now New, Open, separator, Save, Exit, Last,
    // which gives the positions checked below.
    ASSERT_TRUE(InsertMenu(m.file, 0xFFFFFFFF, MF_BYPOSITION, 7, "&Last"));
    ASSERT_EQ(GetMenuItemCount(m.file), 6);
    EXPECT_EQ(GetMenuItemID(m.file, 0), 5u);
    EXPECT_EQ(GetMenuItemID(m.file, 3), 6u);
    EXPECT_EQ(GetMenuItemID(m.file, 4), 2u);
    EXPECT_EQ(GetMenuItemID(m.file, 5), 7u);
    EXPECT_FALSE(InsertMenu(m.bar, 1234, MF_BYCOMMAND, 8, "x"));
}

TEST(MenuApi, DeleteDestroysAPopupRemoveKeepsIt) {
    SmallBar m;
    // RemoveMenu only detaches Edit, so it and Find stay valid. The bar no longer owns them, which
    // is why the test destroys Edit itself at the end, and Find goes with it.
    ASSERT_TRUE(RemoveMenu(m.bar, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(m.edit));
    EXPECT_TRUE(IsMenu(m.find));
    ASSERT_TRUE(DeleteMenu(m.bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(m.file));
    EXPECT_EQ(GetMenuItemCount(m.bar), 0);
    EXPECT_FALSE(DeleteMenu(m.bar, 0, MF_BYPOSITION));
    DestroyMenu(m.edit);
    EXPECT_FALSE(IsMenu(m.find));
}

TEST(MenuApi, DestroyMenuFreesTheTreeAndRefusesStaleHandles) {
    SmallBar m;
    ASSERT_TRUE(DestroyMenu(m.bar));
    // Destroying the bar ended the handles at every level, and later calls with them must fail
    // without changing anything.
    for (HMENU h : {m.bar, m.file, m.edit, m.find})
        EXPECT_FALSE(IsMenu(h));
    EXPECT_FALSE(DestroyMenu(m.bar));
    EXPECT_EQ(GetMenuItemCount(m.bar), -1);
    EXPECT_FALSE(AppendMenu(m.bar, MF_STRING, 1, "x"));
}

TEST(MenuApi, APopupItemNeedsARealMenu) {
    HMENU bar = CreateMenu();
    // With MF_POPUP the number is taken as a menu handle. This one names no menu, so the item is
    // refused and the bar stays empty.
    EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 0x1234, "&Bad"));
    EXPECT_EQ(GetMenuItemCount(bar), 0);
}

TEST(MenuApi, SelfHoldingMenuDoesNotLoopForever) {
    HMENU a = CreatePopupMenu();
    // The menu is its own pop-up. Both the search by command and the destruction go down into
    // pop-ups, so each needs a way to stop at a menu it has already entered.
    AppendMenu(a, MF_POPUP, reinterpret_cast<UINT_PTR>(a), "&Me");
    EXPECT_EQ(GetMenuState(a, 5, MF_BYCOMMAND), NO_ITEM);
    EXPECT_TRUE(DestroyMenu(a));
}

} // namespace

namespace {

TEST(MenuApi, OneDefaultItemPerMenu) {
    SmallBar m;
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), NO_ITEM);
    ASSERT_TRUE(SetMenuDefaultItem(m.file, 2, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), 2u);
    // Here 0 is a position, so Open becomes the default and Exit loses the mark.
    ASSERT_TRUE(SetMenuDefaultItem(m.file, 0, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(m.file, TRUE, 0), 0u);
    EXPECT_FALSE(GetMenuState(m.file, 2, MF_BYCOMMAND) & MF_DEFAULT);
    // Command 10 is in Find, two levels down, where GetMenuState would find it from the bar.
    EXPECT_FALSE(SetMenuDefaultItem(m.bar, 10, FALSE)); // not an item of this menu itself
    ASSERT_TRUE(SetMenuDefaultItem(m.file, NO_ITEM, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), NO_ITEM);
}

} // namespace
