// View Item: the starting prompt, the viewer's dialog with its labels and pictures, and every
// way to move through the index and out of it.
#include "store/index_store.h"
#include "views_fixture.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellory {
namespace {

using testing::ViewsTest;

constexpr const char* kViewerClass = "VelloryItemViewer";

class ItemViewer : public ViewsTest {
  protected:
    void startWith(int items) {
        start([items] { testing::putWebItems(items); });
    }
    HWND viewer() const { return FindWindow(kViewerClass, nullptr); }
    // The number the open viewer shows, 0 when none is open.
    int shownItem() const {
        HWND v = viewer();
        if (v == nullptr) {
            return 0;
        }
        const std::string line = controlText(v, 1000);
        return line.rfind("Item #", 0) == 0 ? std::stoi(line.substr(6)) : -1;
    }
    // View Item from the menu, starting at `first`.
    void viewFrom(const std::string& first) {
        command(201);
        ASSERT_NE(textInput(), nullptr);
        answerTextInput(first);
    }
    void click(int button) { scenario.clickWindow(GetDlgItem(viewer(), button)); }
};

TEST_F(ItemViewer, TheStartingPromptGivesTheRange) {
    startWith(12);
    command(201);
    HWND input = textInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(scenario.windowText(input), "View Item [Web Sites]");
    EXPECT_FALSE(lines("\"[between 1 & 12]\"").empty()) << "one ampersand on screen";
    EXPECT_EQ(scenario.windowText(GetDlgItem(input, 1001)), "Enter starting file # ");
    // Two digits at most: the third is not taken.
    answerTextInput("123");
    EXPECT_EQ(shownItem(), 12);
}

TEST_F(ItemViewer, AnEmptyPromptBeepsAndOpensNothing) {
    startWith(3);
    command(201);
    scenario.key(VK_ESCAPE);
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(FindWindow("#32770", "Value Check"), nullptr) << "no value check for an empty text";
}

TEST_F(ItemViewer, ANumberOutOfRangeOpensNothing) {
    startWith(3);
    viewFrom("7");
    EXPECT_EQ(valueCheckRefusal(), "Out of Range ...");
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(ItemViewer, TheDialogShowsTheItemAsStored) {
    startWith(12);
    viewFrom("5");
    HWND v = viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(scenario.windowText(v), "View Item");
    RECT r{};
    GetWindowRect(v, &r);
    EXPECT_EQ(r.left, (1024 - 480) / 2);
    EXPECT_EQ(r.top, shellState().clientTop + 50);
    EXPECT_EQ(r.right - r.left, 480);
    EXPECT_EQ(r.bottom - r.top, 180);
    EXPECT_EQ(controlText(v, 1000), "Item #5");
    EXPECT_EQ(controlText(v, 1001), "Name: ");
    EXPECT_EQ(controlText(v, 1002), "Address: ");
    EXPECT_EQ(controlText(v, 1003), "What?: ");
    const IndexEntry& item = indexStore().entry(4);
    EXPECT_EQ(controlText(v, 1004), item.field(Field::Name)); // with its filling blanks
    EXPECT_EQ(controlText(v, 1005), item.field(Field::Address));
    EXPECT_EQ(controlText(v, 1006), item.field(Field::What));
    EXPECT_EQ(GetFocus(), GetDlgItem(v, 1010));
    const auto number = lines("text: \"Item #5\" at");
    ASSERT_FALSE(number.empty());
    EXPECT_NE(number[0].find("#FF0000"), std::string::npos) << number[0];
    const auto label = lines("text: \"Address: \" at");
    ASSERT_FALSE(label.empty());
    EXPECT_NE(label[0].find("#0000FF"), std::string::npos) << label[0];
    EXPECT_EQ(dings(), 2) << "the viewer's start and its dialog's";
}

// A record read from a file may hold a NUL, where a window's text would end: it shows as a
// blank and the rest of the field after it.
TEST_F(ItemViewer, ANulInAFieldShowsAsABlank) {
    start([] {
        testing::putItems(IndexKind::WebSites,
                          {{std::string("Bob\0Smith", 9), std::string("http://a\0b/", 11), "x"}});
    });
    viewFrom("1");
    HWND v = viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(controlText(v, 1004), "Bob Smith" + std::string(51, ' '));
    EXPECT_EQ(controlText(v, 1005), "http://a b/" + std::string(49, ' '));
}

struct Move {
    const char* name;
    int from;
    int button; // clicked, or 0 for the key
    int altKey;
    int to;
};

void PrintTo(const Move& m, std::ostream* os) {
    *os << m.name;
}

const Move kMoves[] = {
    {"PrevButton", 5, 1007, 0, 4},
    {"NextButton", 5, 1008, 0, 6},
    {"AltP", 5, 0, 'P', 4},
    {"AltN", 5, 0, 'N', 6},
    {"PrevOnTheFirst", 1, 1007, 0, 1},
    {"NextOnTheLast", 12, 1008, 0, 12},
    {"AltPOnTheFirst", 1, 0, 'P', 1},
    {"AltNOnTheLast", 12, 0, 'N', 12},
};

class ViewerMove : public ItemViewer, public ::testing::WithParamInterface<Move> {};

TEST_P(ViewerMove, OpensAFreshDialogForTheNextItem) {
    const Move& m = GetParam();
    startWith(12);
    viewFrom(std::to_string(m.from));
    HWND before = viewer();
    ASSERT_NE(before, nullptr);
    scenario.clearTrace();
    if (m.button != 0) {
        click(m.button);
    } else {
        scenario.alt(m.altKey);
    }
    EXPECT_EQ(shownItem(), m.to);
    EXPECT_FALSE(IsWindow(before)) << "every move rebuilds the dialog";
    EXPECT_EQ(dings(), 2) << "the move's and the new dialog's";
    EXPECT_EQ(beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, ViewerMove, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Each button shows its picture over its whole client area: a pixel of each picture's sign.
TEST_F(ItemViewer, TheButtonsShowTheirPictures) {
    startWith(3);
    viewFrom("2");
    HWND v = viewer();
    ASSERT_NE(v, nullptr);
    const struct {
        int button;
        int x, y;
        std::uint32_t colour;
    } pixels[] = {
        {1007, 18, 12, 0x00FF00}, // PREV's green arrow (BITMAP_10)
        {1008, 44, 12, 0x00FF00}, // NEXT's (BITMAP_8)
        {1009, 47, 15, 0x0000FF}, // GOTO's blue arrow (BITMAP_6)
        {1010, 13, 13, 0x800000}, // EXIT's door (BITMAP_4)
        {1010, 1, 1, 0xFFFFFF},   // the raised edge, in the corner of the client area
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(p.button);
        POINT origin{0, 0};
        ClientToScreen(GetDlgItem(v, p.button), &origin);
        EXPECT_EQ(scenario.pixel(origin.x + p.x, origin.y + p.y), p.colour);
    }
    // The PREV button is at (88, 100) of the dialog's client area, 64 x 40.
    POINT dialog{0, 0};
    ClientToScreen(v, &dialog);
    RECT r{};
    GetWindowRect(GetDlgItem(v, 1007), &r);
    EXPECT_EQ(r.left - dialog.x, 88);
    EXPECT_EQ(r.top - dialog.y, 100);
    EXPECT_EQ(r.right - r.left, 64);
    EXPECT_EQ(r.bottom - r.top, 40);
}

// The focus starts on EXIT and shows as a dotted frame inside its picture; Tab takes it to PREV,
// where Space presses the button.
TEST_F(ItemViewer, TheFocusedButtonShowsItsFrameAndSpacePressesIt) {
    startWith(3);
    viewFrom("2");
    HWND v = viewer();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(GetFocus(), GetDlgItem(v, 1010));
    // The left side of the frame, 4 pixels inside the button.
    auto frameSide = [&](int button) {
        POINT origin{0, 0};
        ClientToScreen(GetDlgItem(v, button), &origin);
        std::vector<std::uint32_t> column;
        for (int y = 4; y < 36; ++y) {
            column.push_back(scenario.pixel(origin.x + 4, origin.y + y));
        }
        return column;
    };
    const auto exitFocused = frameSide(1010);
    const auto prevPlain = frameSide(1007);
    scenario.key(VK_TAB);
    ASSERT_EQ(GetFocus(), GetDlgItem(v, 1007));
    EXPECT_NE(frameSide(1010), exitFocused);
    EXPECT_NE(frameSide(1007), prevPlain);
    scenario.key(VK_SPACE);
    EXPECT_EQ(shownItem(), 1);
}

// Activated again after a click on the main window, the viewer's keys still go to its button.
TEST_F(ItemViewer, TheFocusedButtonKeepsTheKeysWhenTheViewerIsActivatedAgain) {
    startWith(3);
    viewFrom("2");
    HWND v = viewer();
    ASSERT_NE(v, nullptr);
    scenario.key(VK_TAB);
    ASSERT_EQ(GetFocus(), GetDlgItem(v, 1007));
    RECT r{};
    GetWindowRect(v, &r);
    scenario.click(r.left + 40, r.bottom + 100); // the main window, below the viewer
    ASSERT_NE(GetActiveWindow(), v);
    scenario.click(r.left + 40, r.top + 8); // the viewer's caption
    ASSERT_EQ(GetActiveWindow(), v);
    EXPECT_EQ(GetFocus(), GetDlgItem(v, 1007));
    scenario.key(VK_SPACE);
    EXPECT_EQ(shownItem(), 1);
}

TEST_F(ItemViewer, EscAndTheCloseBoxDoNothing) {
    startWith(3);
    viewFrom("2");
    HWND v = viewer();
    scenario.key(VK_ESCAPE);
    EXPECT_EQ(viewer(), v);
    RECT r{};
    GetWindowRect(v, &r);
    const int x = r.right - GetSystemMetrics(SM_CXFRAME) - 10;
    const int y = r.top + GetSystemMetrics(SM_CYFRAME) + 8;
    ASSERT_EQ(SendMessage(v, WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTCLOSE) << "not the close box";
    scenario.click(x, y);
    EXPECT_EQ(viewer(), v);
    EXPECT_EQ(shownItem(), 2);
}

struct Leave {
    const char* name;
    int button;
    int altKey;
    bool rightClick;
};

void PrintTo(const Leave& l, std::ostream* os) {
    *os << l.name;
}

const Leave kLeaves[] = {
    {"ExitButton", 1010, 0, false},
    {"AltX", 0, 'X', false},
    {"AltF4", 0, VK_F4, false},
    {"RightButton", 0, 0, true},
};

class ViewerLeave : public ItemViewer, public ::testing::WithParamInterface<Leave> {};

TEST_P(ViewerLeave, EndsTheViewer) {
    const Leave& l = GetParam();
    startWith(3);
    viewFrom("2");
    HWND v = viewer();
    ASSERT_NE(v, nullptr);
    scenario.clearTrace();
    if (l.button != 0) {
        click(l.button);
    } else if (l.rightClick) {
        RECT r{};
        GetWindowRect(v, &r);
        scenario.rightClick(r.left + 200, r.top + 60);
    } else {
        scenario.alt(l.altKey);
    }
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_FALSE(scenario.ended());
    EXPECT_EQ(beeps(), l.rightClick ? 0 : 1);
    EXPECT_EQ(indexStore().count(), 3);
    EXPECT_EQ(popup(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, ViewerLeave, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemViewer, GotoAsksWithTheCurrentNumber) {
    startWith(12);
    viewFrom("5");
    click(1009);
    HWND input = textInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(scenario.windowText(GetDlgItem(input, 1001)), "Enter file # ");
    EXPECT_EQ(scenario.windowText(GetDlgItem(input, 1002)), "5");
    scenario.key(VK_END);
    scenario.key(VK_BACK);
    answerTextInput("9");
    EXPECT_EQ(shownItem(), 9);
}

TEST_F(ItemViewer, GotoWithAnEmptyEntryEndsTheViewer) {
    startWith(12);
    viewFrom("5");
    scenario.alt('G');
    ASSERT_NE(textInput(), nullptr);
    scenario.key(VK_ESCAPE); // cancelled: the value check refuses the empty text
    EXPECT_EQ(valueCheckRefusal(), "Input Error, NOT numeric!");
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(ItemViewer, EditsInTheFieldsAreNotKept) {
    startWith(3);
    viewFrom("2");
    const IndexEntry stored = indexStore().entry(1);
    // The field is full (its blanks fill it): make room, then type.
    scenario.clickWindow(GetDlgItem(viewer(), 1004));
    scenario.key(VK_HOME);
    for (int i = 0; i < 8; ++i) {
        scenario.key(VK_DELETE);
    }
    scenario.type("Changed");
    EXPECT_NE(controlText(viewer(), 1004), std::string(stored.field(Field::Name)));
    click(1008);
    click(1007);
    EXPECT_EQ(shownItem(), 2);
    EXPECT_EQ(controlText(viewer(), 1004), std::string(stored.field(Field::Name)));
    click(1010);
    EXPECT_EQ(indexStore().entry(1), stored);
    EXPECT_FALSE(indexStore().modified(IndexKind::WebSites));
}

} // namespace
} // namespace vellory
