/*
 * Lays out menu bars and pop-ups without a screen, using a measuring function passed in by the
 * test, so each expected coordinate follows from character counts and the shared menu metrics.
 * Menus are put together in memory from plain items, laid out for a width or as a pop-up, and the
 * rectangles compared. The hit tests then run on the same layout results.
 */
#include "menus/menu_layout.h"

#include <gtest/gtest.h>

using namespace platform::menus;

namespace {

// Every character 6 pixels wide, lines 13 high.
SIZE fixedWidth(std::string_view text, bool) {
    return SIZE{static_cast<int>(text.size()) * 6, 13};
}

Menu menuOf(std::initializer_list<MenuItem> items) {
    Menu m;
    m.items = items;
    return m;
}

MenuItem item(const char* text, UINT flags = 0) {
    // Each item gets command 1 and no sub-menu, since the layout checks here depend on the text
    // and flags.
    return MenuItem{flags, 1, nullptr, text};
}

TEST(MenuBarLayout, ItemsFollowEachOtherAndHelpGoesToTheRightEnd) {
    const MenuMetrics& m = menuMetrics();
    Menu bar = menuOf({item("&File"), item("&Data"), item("&Help", MF_HELP)});
    BarLayout layout = layoutMenuBar(bar, 400, fixedWidth);
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.height, m.barLineHeight);
    EXPECT_EQ(layout.items[0].left, 0);
    EXPECT_EQ(layout.items[0].right, 4 * 6 + 2 * m.barItemPad); // "&" is not shown
    EXPECT_EQ(layout.items[1].left, layout.items[0].right);
    EXPECT_EQ(layout.items[2].right, 400);
    // The right edge is fixed at 400 and the left one follows from the width of "Help", four shown
    // characters plus padding on both sides.
    EXPECT_EQ(layout.items[2].left, 400 - (4 * 6 + 2 * m.barItemPad));
}

TEST(MenuBarLayout, RightAlignMarkActsLikeHelp) {
    Menu bar = menuOf({item("&File"), item("\b&Help"), item("&More")});
    BarLayout layout = layoutMenuBar(bar, 300, fixedWidth);
    // The mark also moves the items after it: "&More" takes the right end and "Help" ends where it
    // begins.
    EXPECT_EQ(layout.items[2].right, 300);
    EXPECT_EQ(layout.items[1].right, layout.items[2].left);
    EXPECT_EQ(layout.items[0].left, 0);
}

TEST(MenuBarLayout, WrapsToMoreLinesWhenNarrow) {
    const MenuMetrics& m = menuMetrics();
    // The two ten-letter titles need 120 pixels before padding, more than the 100 given, so the
    // second must wrap.
    Menu bar = menuOf({item("AAAAAAAAAA"), item("BBBBBBBBBB"), item("CCCC", MF_HELP)});
    BarLayout layout = layoutMenuBar(bar, 100, fixedWidth);
    EXPECT_EQ(layout.height, 3 * m.barLineHeight);
    EXPECT_EQ(layout.items[1].top, m.barLineHeight);
    EXPECT_EQ(layout.items[1].left, 0);
    EXPECT_EQ(layout.items[2].top, 2 * m.barLineHeight);
    EXPECT_EQ(layout.items[2].right, 100);
    EXPECT_EQ(barItemAt(layout, POINT{5, m.barLineHeight + 2}), 1);
    // The third line holds only "CCCC", which starts at 76 minus twice the padding. Point 50 falls
    // in the empty part before it, so no item is hit.
    EXPECT_EQ(barItemAt(layout, POINT{50, 2 * m.barLineHeight + 2}), -1);
}

TEST(MenuBarLayout, MenuBreakStartsANewLine) {
    Menu bar = menuOf({item("A"), item("B", MF_MENUBREAK)});
    BarLayout layout = layoutMenuBar(bar, 500, fixedWidth);
    EXPECT_EQ(layout.items[1].left, 0);
    EXPECT_EQ(layout.items[1].top, menuMetrics().barLineHeight);
}

TEST(PopupLayout, StacksItemsAndLinesUpTheAcceleratorColumn) {
    const MenuMetrics& m = menuMetrics();
    Menu popup = menuOf({item("&Open\tCtrl+O"), MenuItem{MF_SEPARATOR, 0, nullptr, ""},
                         item("E&xit the program\tAlt+F4")});
    PopupLayout layout = layoutPopup(popup, fixedWidth);
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[0].rect.top, m.popupBorder);
    EXPECT_EQ(layout.items[0].rect.bottom, m.popupBorder + m.itemMinHeight);
    EXPECT_EQ(layout.items[1].rect.bottom - layout.items[1].rect.top, m.separatorHeight);
    EXPECT_EQ(layout.items[2].rect.top, layout.items[1].rect.bottom);
    EXPECT_EQ(layout.height, layout.items[2].rect.bottom + m.popupBorder);
    int widest = 16 * 6; // "Exit the program"
    // The accelerator column is common to the pop-up and is placed by its widest label, even for
    // the short "Open".
    EXPECT_EQ(layout.items[0].accelX, m.checkColumn + widest + m.accelGap);
    EXPECT_EQ(layout.items[2].accelX, layout.items[0].accelX);
    // accelX counts from the item's left edge, so both borders are added separately. 6 * 6 is the
    // width of "Ctrl+O" or "Alt+F4".
    EXPECT_EQ(layout.width, 2 * m.popupBorder + layout.items[0].accelX + 6 * 6 + m.arrowColumn);
    EXPECT_EQ(popupItemAt(layout, POINT{10, m.popupBorder + 1}), 0);
    EXPECT_EQ(popupItemAt(layout, POINT{1, 1}), -1);
}

TEST(PopupLayout, MenuBreakStartsAColumn) {
    Menu popup = menuOf({item("One"), item("Two"), item("Three", MF_MENUBREAK)});
    PopupLayout layout = layoutPopup(popup, fixedWidth);
    EXPECT_EQ(layout.items[2].rect.top, menuMetrics().popupBorder);
    EXPECT_EQ(layout.items[2].rect.left, layout.items[0].rect.right);
    // The height comes from the taller column, here the first with two items against one.
    EXPECT_EQ(layout.height, layout.items[1].rect.bottom + menuMetrics().popupBorder);
}

TEST(PopupLayout, TheDefaultItemIsMeasuredBold) {
    // Bold text is one pixel wider per character here.
    auto measure = [](std::string_view text, bool bold) {
        return SIZE{static_cast<int>(text.size()) * (bold ? 7 : 6), 13};
    };
    Menu plain = menuOf({item("Restore"), item("Close")});
    Menu withDefault = menuOf({item("Restore"), item("Restore", MF_DEFAULT)});
    // Both menus are as wide as "Restore": 7 characters at 6 pixels give 42, in bold 49, hence a
    // difference of 7.
    EXPECT_EQ(layoutPopup(withDefault, measure).width - layoutPopup(plain, measure).width, 7);
}

} // namespace
