// Menus on the headless host: the bar of a real window, the keyboard and the mouse, the
// system menu and TrackPopupMenu.
#include "menu_program.h"

#include "platform/scenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

using menutest::program;

namespace {

// These values are written as 0xRRGGBB, so the highlight is dark blue. In a COLORREF the red part
// would be in the low byte.
constexpr std::uint32_t HIGHLIGHT = 0x000080;
constexpr std::uint32_t MENU_GREY = 0xC0C0C0;
constexpr std::uint32_t GREY_TEXT = 0x808080;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;

// The flags decide whether item is a position or a command number. A failed lookup leaves the
// zeroed buffer, and so an empty string.
std::string menuString(HMENU menu, UINT item, UINT flags) {
    char buffer[64] = {};
    GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return buffer;
}

// The right and bottom edges are exclusive; for a non-empty rectangle on the screen the halved sum
// still lies inside.
POINT centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Starts the menu program under a scenario that supplies keyboard and mouse input, and reads the
// outcome from the shared Program object and from the screen. A test that needs a different setup
// assigns beforeLoop first and calls start() afterwards, because the hook runs during startup.
class Menus : public testing::Test {
  protected:
    void start() { ASSERT_TRUE(s.start(menutest::runMenuProgram)) << s.startError(); }

    // The result is in screen coordinates, as clicks and pixel reads expect. The check is EXPECT
    // because ASSERT cannot be used in a function that returns a value; on failure the rectangle
    // stays empty.
    RECT itemRect(HMENU menu, UINT pos) {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(program().window, menu, pos, &r));
        return r;
    }
    void clickAt(const RECT& r) {
        POINT p = centre(r);
        s.click(p.x, p.y);
    }
    // "#32768" is the window class Win32 reserves for menus, so a null result means no pop-up is
    // open.
    HWND openPopup() const { return FindWindow("#32768", nullptr); }
    std::vector<UINT> commands() const {
        std::vector<UINT> ids;
        // The low word of wParam is the command number. The order of arrival is kept, so a
        // comparison with a one-element vector also rules out a second command.
        for (const auto& m : program().messages(WM_COMMAND))
            ids.push_back(LOWORD(m.wParam));
        return ids;
    }
    // Counts pixels of a colour inside a rectangle of the screen.
    int count(const RECT& r, std::uint32_t colour) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += s.pixel(x, y) == colour ? 1 : 0;
        return n;
    }

    platform::Scenario s;
};

TEST_F(Menus, LoadMenuReadsNestedPopupsSeparatorsChecksAndTheRightPopup) {
    start();
    HMENU bar = program().bar;
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(menuString(bar, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(menuString(bar, 2, MF_BYPOSITION), "&Help");
    HMENU file = GetSubMenu(bar, 0);
    // Open, Recent, the separator, Bubble, Grey and Exit make six; the two items inside Recent are
    // not counted.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (6u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(file, 1)), 2);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(file, 1), 1), 111u);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 102, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(menuString(bar, 103, MF_BYCOMMAND), "E&xit");

    // "&Help" sits at the right end of the bar, the others from the left.
    RECT window{};
    GetWindowRect(program().window, &window);
    // Only x is used later, so y can be 0. The client edge has to be mapped to the screen because
    // item rectangles are in screen coordinates.
    POINT clientRight{program().clientAfter.right, 0};
    ClientToScreen(program().window, &clientRight);
    RECT fileRect = itemRect(bar, 0);
    RECT dataRect = itemRect(bar, 1);
    RECT helpRect = itemRect(bar, 2);
    EXPECT_EQ(dataRect.left, fileRect.right);
    EXPECT_EQ(helpRect.right, clientRight.x);
    // The wide gap shows that "&Help" was moved to the right and does not merely follow "&Data".
    EXPECT_GT(helpRect.left, dataRect.right + 100);
}

TEST_F(Menus, ClientAreaShrinksByTheBar) {
    start();
    const auto& p = program();
    // clientBefore was taken before the bar was attached, so the difference in height is exactly
    // one bar line, while the width stays the same.
    EXPECT_EQ(p.clientBefore.bottom - p.clientAfter.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(p.clientBefore.right, p.clientAfter.right);
}

TEST_F(Menus, ANarrowWindowWrapsItsBarOntoMoreLines) {
    // The bar is already attached when this hook runs, so the usual order is reversed: measure
    // with the bar, take it off, measure without it, and put it back. Both sizes are needed at the
    // narrow width, which is why the values taken at startup are replaced.
    program().beforeLoop = [](menutest::Program& p) {
        MoveWindow(p.window, 0, 0, 90, 200, TRUE);
        RECT withBar{};
        GetClientRect(p.window, &withBar);
        SetMenu(p.window, nullptr);
        GetClientRect(p.window, &p.clientBefore);
        SetMenu(p.window, p.bar);
        p.clientAfter = withBar;
    };
    start();
    RECT file = itemRect(program().bar, 0);
    RECT help = itemRect(program().bar, 2);
    EXPECT_GE(help.top, file.bottom); // "&Help" went to a line of its own
    // "&Help" is the last title, so the span from the top of "&File" to its bottom covers the
    // whole bar. Divided by the height of one line it gives the number of lines.
    int lines = (help.bottom - file.top) / GetSystemMetrics(SM_CYMENU);
    EXPECT_GE(lines, 2);
    EXPECT_EQ(program().clientBefore.bottom - program().clientAfter.bottom,
              lines * GetSystemMetrics(SM_CYMENU));
}

TEST_F(Menus, AScriptWithAnErrorNamesItsLine) {
    start();
    // The reason for a failed load goes to stderr, while the caller gets just a null handle, so
    // the stream is captured around this one call.
    testing::internal::CaptureStderr();
    HMENU menu = LoadMenu(nullptr, "BROKEN");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(menu, nullptr);
    EXPECT_NE(said.find("BROKEN"), std::string::npos) << said;
    EXPECT_NE(said.find("line 5"), std::string::npos) << said;
    EXPECT_EQ(LoadMenu(nullptr, "NO_SUCH_MENU"), nullptr);
}

TEST_F(Menus, AltFOpensTheFilePopupAndArrowsWithEnterChoose) {
    start();
    s.alt('F');
    ASSERT_NE(openPopup(), nullptr);
    HMENU file = program().file();
    auto init = program().messages(WM_INITMENU);
    // WM_INITMENU comes once for the menu session and names the bar; WM_INITMENUPOPUP names the
    // pop-up that opens and carries its position in the parent, 0 for "&File".
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(init[0].wParam), program().bar);
    auto popups = program().messages(WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), file);
    EXPECT_EQ(LOWORD(popups[0].lParam), 0);
    // Opening from the keyboard highlights the first item at once, so the arrows below start from
    // "&Open".
    EXPECT_TRUE(GetMenuState(file, 0, MF_BYPOSITION) & MF_HILITE);

    s.key(VK_DOWN); // "&Recent"
    s.key(VK_DOWN); // over the separator to "&Bubble"
    EXPECT_TRUE(GetMenuState(file, 3, MF_BYPOSITION) & MF_HILITE);
    // Moving the highlight sends no command; that waits for Enter.
    EXPECT_TRUE(commands().empty());
    s.key(VK_RETURN);
    EXPECT_EQ(commands(), std::vector<UINT>{101});
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_EQ(program().messages(WM_EXITMENULOOP).size(), 1u);
    auto selects = program().messages(WM_MENUSELECT);
    ASSERT_FALSE(selects.empty());
    EXPECT_EQ(HIWORD(selects.back().wParam), 0xFFFF); // the menu closed
    EXPECT_EQ(selects.back().lParam, 0);
}

TEST_F(Menus, RightOpensANestedPopup) {
    start();
    s.alt('F');
    s.key(VK_DOWN);
    s.key(VK_RIGHT);
    // "&Recent" is at position 1, one step below "&Open". Right opens it with "&One" highlighted,
    // so a single Down reaches "&Two" with command 111.
    HMENU recent = GetSubMenu(program().file(), 1);
    EXPECT_TRUE(GetMenuState(recent, 0, MF_BYPOSITION) & MF_HILITE);
    s.key(VK_DOWN);
    s.key(VK_RETURN);
    EXPECT_EQ(commands(), std::vector<UINT>{111});
}

TEST_F(Menus, AccessLetterInsideAPopupChooses) {
    start();
    s.alt('D');
    // The typed letter is lower case and the label has "&Name", so access letters match without
    // regard to case.
    s.type("n");
    EXPECT_EQ(commands(), std::vector<UINT>{200});
}

TEST_F(Menus, ClickOpensThePopupAndAClickOnAnItemChooses) {
    start();
    clickAt(itemRect(program().bar, 0));
    ASSERT_NE(openPopup(), nullptr);
    // Unlike Alt with a letter, opening with the mouse leaves the first item without a highlight.
    EXPECT_FALSE(GetMenuState(program().file(), 0, MF_BYPOSITION) & MF_HILITE);
    // Position 5 is "E&xit", since the separator and the nested pop-up each take a position.
    clickAt(itemRect(program().file(), 5));
    EXPECT_EQ(commands(), std::vector<UINT>{103});
    EXPECT_EQ(openPopup(), nullptr);
}

// On a screen too low for the pop-up on either side of its title, it opens over the title:
// the release of the click that opened it there chooses nothing; a click on an item does.
TEST_F(Menus, AClickOnATitleThatAPopupOpensOverChoosesNothing) {
    program().beforeLoop = [](menutest::Program& p) {
        HMENU file = GetSubMenu(p.bar, 0);
        // The added items come after "E&xit", so position 5 still means command 103. Their own
        // numbers, 500 to 539, cannot be mistaken for it.
        for (UINT i = 0; i < 40; ++i)
            AppendMenu(file, MF_STRING, 500 + i, "Tall");
        MoveWindow(p.window, 0, 300, 400, 200, TRUE);
    };
    start();
    RECT title = itemRect(program().bar, 0);
    clickAt(title);
    HWND popup = openPopup();
    ASSERT_NE(popup, nullptr);
    RECT shown{};
    GetWindowRect(popup, &shown);
    // Without this overlap the release would not land on the pop-up and the test would prove
    // nothing.
    ASSERT_TRUE(PtInRect(&shown, centre(title))); // the pop-up lies over the title
    EXPECT_TRUE(commands().empty());
    clickAt(itemRect(program().file(), 5));
    EXPECT_EQ(commands(), std::vector<UINT>{103});
    EXPECT_EQ(openPopup(), nullptr);
}

TEST_F(Menus, DraggingFromTheBarToAnItemChoosesItOnRelease) {
    start();
    RECT title = itemRect(program().bar, 1);
    clickAt(title); // to learn where "&Name" will be
    RECT name = itemRect(GetSubMenu(program().bar, 1), 0);
    // The first Escape closes the pop-up and the second leaves the bar, so the drag starts with no
    // menu active.
    s.key(VK_ESCAPE);
    s.key(VK_ESCAPE);
    ASSERT_EQ(openPopup(), nullptr);
    s.advance(1000); // no double click with the first one
    POINT from = centre(title);
    POINT to = centre(name);
    // One press and one release: the press opens the pop-up, and the release on "&Name" chooses
    // it. The rectangle learned earlier still holds because the window has not moved.
    s.drag(from.x, from.y, to.x, to.y);
    EXPECT_EQ(commands(), std::vector<UINT>{200});
    EXPECT_EQ(openPopup(), nullptr);
}

TEST_F(Menus, LeftFromTheFirstPopupReachesTheSystemMenu) {
    start();
    s.alt('F');
    s.key(VK_LEFT);
    auto popups = program().messages(WM_INITMENUPOPUP);
    // The first message is for "&File" and the second for the system menu, which stands to the
    // left of the first title in the cycle.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[1].wParam), GetSystemMenu(program().window, FALSE));
    s.key(VK_LEFT); // and round to the last pop-up of the bar
    popups = program().messages(WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[2].wParam), GetSubMenu(program().bar, 2));
}

TEST_F(Menus, AGreyedItemIsNotChosen) {
    start();
    clickAt(itemRect(program().bar, 0));
    // Position 4 is "&Grey". The click sends no command, and the pop-up stays open for another
    // choice.
    clickAt(itemRect(program().file(), 4));
    EXPECT_TRUE(commands().empty());
    EXPECT_NE(openPopup(), nullptr);
}

// The letter of a greyed item closes the menus and chooses nothing.
TEST_F(Menus, TheLetterOfAGreyedItemClosesTheMenu) {
    start();
    s.alt('F');
    ASSERT_NE(openPopup(), nullptr);
    s.type("g");
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(openPopup(), nullptr);
}

TEST_F(Menus, EscapeClosesThePopupThenTheMenu) {
    start();
    s.alt('F');
    // Taken while the pop-up is open, since its window can no longer be found after Escape.
    RECT popup{};
    GetWindowRect(openPopup(), &popup);
    RECT title = itemRect(program().bar, 0);
    s.key(VK_ESCAPE);
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_TRUE(GetMenuState(program().bar, 0, MF_BYPOSITION) & MF_HILITE); // still on the bar
    s.key(VK_ESCAPE);
    // The second Escape ends menu mode, which removes the highlight from the title and sends the
    // one WM_EXITMENULOOP.
    EXPECT_FALSE(GetMenuState(program().bar, 0, MF_BYPOSITION) & MF_HILITE);
    EXPECT_EQ(program().messages(WM_EXITMENULOOP).size(), 1u);
    EXPECT_TRUE(commands().empty());
    // The menu leaves no trace: the client shows again where the pop-up was, the bar is grey.
    POINT inside = centre(popup);
    EXPECT_EQ(s.pixel(inside.x, inside.y), WHITE);
    EXPECT_EQ(s.pixel(title.left + 1, title.top + 1), MENU_GREY);
}

TEST_F(Menus, ClickOutsideDismisses) {
    start();
    s.alt('F');
    // The point lies in the far corner of the 400 by 300 window, away from the pop-up under the
    // first title.
    s.click(390, 290);
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_EQ(program().messages(WM_EXITMENULOOP).size(), 1u);
    EXPECT_TRUE(commands().empty());
}

TEST_F(Menus, F10SelectsTheBarAndDownOpens) {
    start();
    // F10 enters the bar and highlights "&File" without opening it. Right moves to "&Data", and
    // Down opens its pop-up with "&Name" highlighted, so Enter gives 200.
    s.key(VK_F10);
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_TRUE(GetMenuState(program().bar, 0, MF_BYPOSITION) & MF_HILITE);
    s.key(VK_RIGHT);
    s.key(VK_DOWN);
    ASSERT_NE(openPopup(), nullptr);
    s.key(VK_RETURN);
    EXPECT_EQ(commands(), std::vector<UINT>{200});
}

TEST_F(Menus, RenamedCloseOfTheSystemMenuKeepsItsCommand) {
    program().beforeLoop = [](menutest::Program& p) {
        HMENU system = GetSystemMenu(p.window, FALSE);
        // The first SC_CLOSE finds the item and the second is the command it has afterwards.
        // Passing the same value keeps the close command working under the new text.
        ModifyMenu(system, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, "&Goodbye!  Alt+F4");
    };
    start();
    HMENU system = GetSystemMenu(program().window, FALSE);
    int last = GetMenuItemCount(system) - 1;
    EXPECT_EQ(menuString(system, static_cast<UINT>(last), MF_BYPOSITION), "&Goodbye!  Alt+F4");
    EXPECT_EQ(GetMenuItemID(system, last), SC_CLOSE);

    s.alt(VK_SPACE);
    ASSERT_NE(openPopup(), nullptr);
    auto popups = program().messages(WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), system);
    EXPECT_EQ(HIWORD(popups[0].lParam), 1); // the system menu
    // The access letter follows the new label: g now stands for "&Goodbye!".
    s.type("g");
    auto sys = program().messages(WM_SYSCOMMAND);
    ASSERT_FALSE(sys.empty());
    // The system uses the low four bits of wParam in WM_SYSCOMMAND for itself, so they are masked
    // off before comparing.
    EXPECT_EQ(sys.back().wParam & 0xFFF0, SC_CLOSE);
    EXPECT_TRUE(s.ended());              // the default handling closed the window
    EXPECT_FALSE(IsMenu(program().bar)); // and its menu went with it
}

TEST_F(Menus, AClassMenuNameGivesNewWindowsTheirBar) {
    program().beforeLoop = [](menutest::Program& p) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "WithMenu";
        wc.lpszMenuName = "TEST_MENU";
        RegisterClass(&wc);
        // This replaces the recorded window, so the checks below look at the new one. Its class
        // uses DefWindowProc directly, and its messages are therefore not recorded.
        p.window = CreateWindow("WithMenu", "Class menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                300, 200, nullptr, nullptr, nullptr, nullptr);
    };
    start();
    HMENU bar = GetMenu(program().window);
    ASSERT_NE(bar, nullptr);
    // The window gets a menu of its own from the class name, not the handle the program loaded for
    // its first window.
    EXPECT_NE(bar, program().bar);
    EXPECT_EQ(GetMenuItemCount(bar), 3);
}

TEST_F(Menus, ClickOnTheSystemMenuBoxOpensTheSystemMenu) {
    start();
    RECT window{};
    GetWindowRect(program().window, &window);
    int frame = GetSystemMetrics(SM_CXFRAME);
    // The box is at the left end of the caption: past the frame and 6 pixels in, at half the
    // caption's height.
    s.click(window.left + frame + 6, window.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2);
    ASSERT_NE(openPopup(), nullptr);
    HMENU system = GetSystemMenu(program().window, FALSE);
    auto popups = program().messages(WM_INITMENUPOPUP);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(popups[0].wParam), system);
    // A normal window cannot be restored; it can be closed.
    EXPECT_TRUE(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    s.key(VK_ESCAPE);
    EXPECT_EQ(openPopup(), nullptr);
}

TEST_F(Menus, DoubleClickOnTheSystemMenuBoxClosesTheWindow) {
    start();
    RECT window{};
    GetWindowRect(program().window, &window);
    int frame = GetSystemMetrics(SM_CXFRAME);
    s.doubleClick(window.left + frame + 6, window.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2);
    auto sys = program().messages(WM_SYSCOMMAND);
    ASSERT_FALSE(sys.empty());
    // The last system command is the one that counts, as other WM_SYSCOMMAND messages may come
    // before the close.
    EXPECT_EQ(sys.back().wParam & 0xFFF0, SC_CLOSE);
    EXPECT_TRUE(s.ended());
}

TEST_F(Menus, OpenMenuLooksLikeWindows95) {
    start();
    s.alt('F');
    HWND popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(s.screenshot(s.folder() / "open-menu.png"));
    HMENU file = program().file();

    RECT title = itemRect(program().bar, 0);
    // One pixel in from the corner is background, clear of the letters.
    EXPECT_EQ(s.pixel(title.left + 1, title.top + 1), HIGHLIGHT);
    EXPECT_GT(count(title, WHITE), 5); // white text on the highlight

    RECT open = itemRect(file, 0);
    // "&Open" is highlighted without any arrow key because the menu was opened from the keyboard.
    EXPECT_EQ(s.pixel(open.left + 1, open.top + 1), HIGHLIGHT);
    EXPECT_GT(count(open, WHITE), 5);

    RECT bubble = itemRect(file, 3);
    EXPECT_EQ(s.pixel(bubble.right - 2, bubble.top + 1), MENU_GREY);
    // The check mark is drawn in the strip at the left of the item, so the first 18 pixels are
    // counted apart from the label.
    RECT checkColumn{bubble.left, bubble.top, bubble.left + 18, bubble.bottom};
    EXPECT_GT(count(checkColumn, BLACK), 5);                    // the check mark
    // The item's rectangle includes the strip, so a larger count means there is black outside it
    // as well.
    EXPECT_GT(count(bubble, BLACK), count(checkColumn, BLACK)); // and black text

    RECT separator = itemRect(file, 2);
    EXPECT_GT(count(separator, GREY_TEXT), 20); // an etched line: grey over white
    EXPECT_GT(count(separator, WHITE), 20);

    RECT grey = itemRect(file, 4);
    EXPECT_GT(count(grey, GREY_TEXT), 5); // grey text with its white shadow
    EXPECT_GT(count(grey, WHITE), 5);
    // No black at all shows that the label is not drawn as an enabled one.
    EXPECT_EQ(count(grey, BLACK), 0);

    RECT recent = itemRect(file, 1);
    // The arrow is at the right end of the item, so only the last 18 pixels are searched and the
    // black label is not counted.
    RECT arrow{recent.right - 18, recent.top, recent.right, recent.bottom};
    EXPECT_GT(count(arrow, BLACK), 3); // the sub-menu arrow

    RECT frame{};
    GetWindowRect(popup, &frame);
    EXPECT_EQ(s.pixel(frame.right - 1, frame.bottom - 1), BLACK); // raised frame
}

// One way of ending a tracked pop-up: act supplies the input, result is what TrackPopupMenu must
// return, and commands lists the WM_COMMAND numbers the window must receive. The name becomes part
// of the test's name.
struct TrackCase {
    const char* name;
    UINT flags;
    std::function<void(platform::Scenario&)> act;
    int result;
    std::vector<UINT> commands;
};

class TrackPopup : public Menus, public testing::WithParamInterface<TrackCase> {};

// Shared between the hook, which writes it, and the test body, which reads it. The initial -1
// differs from the expected results 0, 1 and 2.
int& trackResult() {
    static int result = -1;
    return result;
}

TEST_P(TrackPopup, ReturnsTheChoiceOrZero) {
    const TrackCase& c = GetParam();
    UINT flags = c.flags;
    program().beforeLoop = [flags](menutest::Program& p) {
        HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, 1, "&First");
        AppendMenu(popup, MF_STRING, 2, "&Second");
        // This call runs its own message loop and returns when the pop-up closes. The hook is
        // therefore still inside it while the test looks at the pop-up and sends input.
        trackResult() = TrackPopupMenu(popup, flags, 200, 150, 0, p.window, nullptr);
        // The pop-up is not attached to a window, so nothing else destroys it when the window
        // goes.
        DestroyMenu(popup);
    };
    start();
    HWND popup = openPopup();
    ASSERT_NE(popup, nullptr);
    RECT r{};
    GetWindowRect(popup, &r);
    // Halving an odd width loses half a pixel, so the centre may be one off from 200.
    EXPECT_LE(std::abs((r.left + r.right) / 2 - 200), 1); // centred on x
    EXPECT_EQ(r.top, 150);
    c.act(s);
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_EQ(trackResult(), c.result);
    // With TPM_RETURNCMD the choice comes back as the result and no command is sent. Without it
    // the result is just TRUE and the number arrives as a posted WM_COMMAND, which the main loop
    // delivers after the hook returns.
    EXPECT_EQ(commands(), c.commands);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackPopup,
                         testing::Values(TrackCase{"DownDownEnter",
                                                   TPM_RETURNCMD | TPM_CENTERALIGN,
                                                   [](platform::Scenario& s) {
                                                       // A tracked pop-up opens with nothing highlighted:
                                                       // the first Down selects "&First" and the second
                                                       // "&Second", so Enter returns 2.
                                                       s.key(VK_DOWN);
                                                       s.key(VK_DOWN);
                                                       s.key(VK_RETURN);
                                                   },
                                                   2,
                                                   {}},
                                         TrackCase{"AccessLetter",
                                                   TPM_RETURNCMD | TPM_CENTERALIGN,
                                                   [](platform::Scenario& s) { s.type("f"); },
                                                   1,
                                                   {}},
                                         TrackCase{"Escape",
                                                   TPM_RETURNCMD | TPM_CENTERALIGN,
                                                   [](platform::Scenario& s) { s.key(VK_ESCAPE); },
                                                   0,
                                                   {}},
                                         TrackCase{"ClickOutside",
                                                   TPM_RETURNCMD | TPM_CENTERALIGN,
                                                   [](platform::Scenario& s) { s.click(5, 290); },
                                                   0,
                                                   {}},
                                         TrackCase{"PostsTheCommandWithoutReturnCmd",
                                                   TPM_CENTERALIGN,
                                                   [](platform::Scenario& s) { s.type("s"); },
                                                   TRUE,
                                                   {2}}),
                         [](const testing::TestParamInfo<TrackCase>& info) {
                             // GoogleTest needs a distinct name for each case, made of letters,
                             // digits and underscores, so the name field has to keep to that.
                             return std::string(info.param.name);
                         });

} // namespace
