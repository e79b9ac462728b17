// MENU_1: the main window's menu bar, item by item, and "&Help" at the right end of the bar.
#include "platform/scenario.h"
#include "win/windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the loaded MENU_1 against a table written out by hand, then checks where the bar places
// its pop-ups on a screen. menuBar() gives the table as a tree, and expectMenu() goes through tree
// and menu in step, calling itself for each pop-up. The layout test runs showMenuBar() as the
// program of a Scenario, and the two share their window and menu handles through shown().
constexpr UINT NO_ID = 0xFFFFFFFF;

// One expected item: a command, a separator, or a pop-up with its own items.
struct Item {
    // The empty text alone marks a separator: expectMenu() tests for it first and then looks at no
    // other field.
    std::string text; // empty for a separator
    UINT id = 0;
    bool checked = false;
    // Having items is what makes an entry a pop-up. One with an empty list would be checked as a
    // plain command.
    std::vector<Item> popup;
};

Item command(std::string text, UINT id, bool checked = false) {
    return Item{std::move(text), id, checked, {}};
}
Item separator() {
    return Item{};
}
Item popup(std::string text, std::vector<Item> items) {
    // GetMenuItemID gives -1 for an item that opens a pop-up, which as a UINT is NO_ID.
    return Item{std::move(text), NO_ID, false, std::move(items)};
}

// Built on the first call and shared from then on. An entry's index is the position it must have
// in the menu, so separators count: Quit is at 9 in "&File" and at 7 in "&Help".
const std::vector<Item>& menuBar() {
    static const std::vector<Item> bar{
        popup("&File", {command("<&R>ead", 1), command("<&W>rite", 2),
                        popup("<&V>iew", {command("Inde&X", 200), command("&Item", 201)}),
                        popup("<&P>rint", {command("Inde&X", 230), command("&Item", 231)}),
                        command("Si<&Z>e", 5), command("<&K>lear", 6), separator(),
                        command("<&B>ubble On", 7, true), separator(), command("<&Q>uit", 8)}),
        popup("&Data", {command("Inter<&N>et Web Site", 10, true),
                        command("<&E>mail Address", 11, true), separator(), command("<&I>nput", 12),
                        popup("<&M>odify", {command("&Name", 220), command("&Address", 221)}),
                        popup("<&F>ind", {command("&Name", 240), command("&Address", 241),
                                          command("&What?", 242)}),
                        popup("<&S>ort", {command("&Name", 210), command("&Address", 211)}),
                        separator(), command("&To Clipboard", 13), command("&From Clipboard", 14)}),
        popup("<&U>tilities", {command("&Freee Space", 20), command("&Copy File(s)", 21),
                               command("&Kill File(s)", 22), command("Re&Name File", 23),
                               command("&Make Folder", 24), command("&Directory [Change]", 25)}),
        popup("&Help", {command("<&C>ontents", 30), command("<&H>elp on Help", 31), separator(),
                        command("<&A>bout", 32), command("<&D>OS", 33),
                        command("<&L>oad ASCII", 34), separator(), command("<&Q>uit", 8)}),
    };
    return bar;
}

HINSTANCE program() {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x5000));
}

std::string textAt(HMENU menu, int pos) {
    // Zeroed beforehand, so a call that copies nothing gives an empty string. There is room for 63
    // characters and the terminator.
    char buffer[64] = {};
    GetMenuString(menu, static_cast<UINT>(pos), buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
}

// Walks the menu against the table, naming the path of any item that differs.
void expectMenu(HMENU menu, const std::vector<Item>& items, const std::string& path) {
    // A failed ASSERT returns from this call only: a pop-up with the wrong count ends its own
    // walk, and the caller goes on with the items after it.
    ASSERT_NE(menu, nullptr) << path;
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(items.size())) << path;
    for (int pos = 0; pos < static_cast<int>(items.size()); ++pos) {
        const Item& want = items[static_cast<std::size_t>(pos)];
        std::string where = path + " > " + (want.text.empty() ? "separator" : want.text) +
                            " (position " + std::to_string(pos) + ")";
        UINT state = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
        if (want.text.empty()) {
            // The whole state is compared, so a separator with any further flag fails.
            EXPECT_EQ(state, MF_SEPARATOR) << where;
            continue;
        }
        EXPECT_EQ(textAt(menu, pos), want.text) << where;
        if (!want.popup.empty()) {
            EXPECT_EQ(state & MF_POPUP, MF_POPUP) << where;
            // For a pop-up, GetMenuState puts the flags in the low byte and the number of items in
            // the next one. "&File" has 10 entries, so its state shifted right by 8 is 10.
            EXPECT_EQ(state >> 8, want.popup.size()) << where;
            EXPECT_EQ(GetMenuItemID(menu, pos), NO_ID) << where;
            // The path grows with each level, as in "MENU_1 > &File (position 0) > <&V>iew
            // (position 2)".
            expectMenu(GetSubMenu(menu, pos), want.popup, where);
            continue;
        }
        EXPECT_EQ(GetMenuItemID(menu, pos), want.id) << where;
        // Compared whole and not by mask, so an item that is greyed or disabled fails as well.
        EXPECT_EQ(state, want.checked ? MF_CHECKED : MF_UNCHECKED) << where;
        EXPECT_EQ(GetSubMenu(menu, pos), nullptr) << where;
    }
}

TEST(Menu1, HoldsTheItemsOfTheTableInOrder) {
    HMENU bar = LoadMenu(program(), "MENU_1");
    ASSERT_NE(bar, nullptr);
    expectMenu(bar, menuBar(), "MENU_1");
    // No window owns this menu, so the test destroys it, and the pop-ups go with the bar.
    EXPECT_TRUE(DestroyMenu(bar));
}

// Quit appears twice; by command the first, in "&File", is the one found.
TEST(Menu1, QuitByCommandIsTheFileItem) {
    HMENU bar = LoadMenu(program(), "MENU_1");
    ASSERT_NE(bar, nullptr);
    // CheckMenuItem returns the state from before the call, so MF_UNCHECKED here shows that the
    // command was found and had no check mark. A command not found would give -1.
    EXPECT_EQ(CheckMenuItem(bar, 8, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 0), 9, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 3), 7, MF_BYPOSITION), MF_UNCHECKED);
    DestroyMenu(bar);
}

// A window with MENU_1 on the headless screen, to see where the bar puts its pop-ups.
struct Shown {
    HWND window = nullptr;
    HMENU bar = nullptr;
};

// The program function fills this in and the test reads it once start() has returned.
Shown& shown() {
    static Shown s;
    return s;
}

int showMenuBar(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "ArtMenu";
    RegisterClass(&wc);
    Shown& s = shown();
    s.window = CreateWindow("ArtMenu", "Menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 400,
                            nullptr, nullptr, instance, nullptr);
    s.bar = LoadMenu(instance, "MENU_1");
    // From here the window owns the menu, which is why this test does not call DestroyMenu.
    SetMenu(s.window, s.bar);
    MSG msg{};
    for (;;) {
        // PeekMessage returns at once on an empty queue, so the loop polls until WM_QUIT arrives.
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == WM_QUIT)
            return 0;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

TEST(Menu1, HelpSitsAtTheRightEndOfTheBar) {
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start(showMenuBar)) << scenario.startError();
    const Shown& s = shown();
    ASSERT_NE(s.bar, nullptr);
    RECT client{};
    GetClientRect(s.window, &client);
    // GetMenuItemRect answers in screen coordinates, so the client area's right edge is converted
    // before the two are compared.
    POINT clientRight{client.right, 0};
    ClientToScreen(s.window, &clientRight);
    std::vector<RECT> items(4);
    for (UINT i = 0; i < 4; ++i)
        ASSERT_TRUE(GetMenuItemRect(s.window, s.bar, i, &items[i]));
    EXPECT_EQ(items[1].left, items[0].right);
    EXPECT_EQ(items[2].left, items[1].right);
    EXPECT_EQ(items[3].right, clientRight.x);
    // The first three pop-ups adjoin one another. A gap of over 200 pixels shows that "&Help" was
    // pushed to the right and did not just follow "<&U>tilities".
    EXPECT_GT(items[3].left, items[2].right + 200);
}

} // namespace
