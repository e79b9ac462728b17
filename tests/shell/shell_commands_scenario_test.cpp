// The dispatcher's own commands and rules: the pop-up choice, the guards, Size, Klear, the
// active index and its check marks, the bubble switch and Input's question.
#include "shell_fixture.h"

#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellory {
namespace {

using testing::ShellTest;

bool checked(UINT item) {
    return (GetMenuState(shellState().menu, item, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

#define REQUIRE_MENU()                                                                             \
    if (!shellState().menu) {                                                                      \
        GTEST_SKIP() << "MENU_1 is not among the program's resources yet";                         \
    }

// The pop-up is centred on (screenWidth / 2, mainHeight / 2): (512, 307) on 1024 x 768.
TEST_F(ShellTest, PopupIsCentredOnTheMiddleOfTheMainWindowsPlace) {
    start([] { testing::putWebItems(2); });
    character('v');
    HWND menu = popup();
    ASSERT_NE(menu, nullptr);
    RECT r{};
    GetWindowRect(menu, &r);
    EXPECT_LE(std::abs((r.left + r.right) / 2 - 512), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 307), 1);
}

struct ChoiceCase {
    const char* name;
    int command;
    const char* keys;     // typed into the pop-up
    std::vector<int> vks; // or keys pressed
    int beepsAfter;
    const char* window = nullptr; // the caption of the window the choice opened
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// A choice runs its command, which shows its window (or, for a command still to be built,
// beeps once); a dismissal beeps once and runs nothing.
class PopupChoice : public ShellTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PopupChoice, ChoiceOrDismissal) {
    const ChoiceCase& c = GetParam();
    start([] { testing::putWebItems(2); });
    character(c.command);
    ASSERT_NE(popup(), nullptr);
    scenario.type(c.keys);
    for (int vk : c.vks) {
        scenario.key(vk);
    }
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(beeps(), c.beepsAfter);
    EXPECT_EQ(indexStore().count(), 2);
    if (c.window != nullptr) {
        EXPECT_NE(window(c.window), nullptr) << c.window;
        scenario.key(VK_ESCAPE);
        EXPECT_EQ(window(c.window), nullptr) << c.window;
    }
}

const ChoiceCase kChoices[] = {
    {"ViewIndexByLetter", 'v', "x", {}, 0, "View Index for Internet Web Sites"},
    {"ViewItemByLetter", 'v', "i", {}, 0, "View Item [Web Sites]"},
    {"FindWhatByLetter", 'f', "w", {}, 0, "Find [Web Sites]"},
    {"SortAddressThenAscending", 's', "a", {VK_DOWN, VK_DOWN, VK_RETURN}, 0},
    {"ModifyNameByLetter", 'm', "n", {}, 0, "Modify [Web Sites]"},
    {"FirstChoiceByArrows", 'f', "", {VK_DOWN, VK_DOWN, VK_RETURN}, 0, "Find [Web Sites]"},
    {"DismissedByEscape", 'f', "", {VK_ESCAPE}, 1},
    {"TitleLinePicked", 'f', "", {VK_DOWN, VK_RETURN}, 1},
};

INSTANTIATE_TEST_SUITE_P(Choices, PopupChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

struct GuardCase {
    const char* name;
    int character;
    const char* message;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class NoDataGuard : public ShellTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(NoDataGuard, EmptyIndexStopsTheCommandWithItsName) {
    start();
    character(GetParam().character);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(beeps(), 1);
    EXPECT_FALSE(lines(std::string("\"") + GetParam().message + "\"").empty());
    EXPECT_TRUE(answeredBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Guards, NoDataGuard,
    ::testing::Values(GuardCase{"View", 'v', "View - No WEB data in Memory!"},
                      GuardCase{"Print", 'p', "Print - No WEB data in Memory!"},
                      GuardCase{"Size", 'z', "Size - No WEB data in Memory!"},
                      GuardCase{"Klear", 'k', "Klear - No WEB data in Memory!"},
                      GuardCase{"Modify", 'm', "Modify - No WEB data in Memory!"},
                      GuardCase{"Find", 'f', "Find - No WEB data in Memory!"},
                      GuardCase{"Sort", 's', "Sort - No WEB data in Memory!"},
                      GuardCase{"ViewByMenu", 201, "View - No WEB data in Memory!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, NoDataGuardNamesTheEmailIndexWhenItIsActive) {
    start([] {
        testing::putWebItems(3);
        indexStore().setActive(IndexKind::EmailAddresses);
    });
    character('f');
    EXPECT_FALSE(lines("\"Find - No E-MAIL data in Memory!\"").empty());
}

TEST_F(ShellTest, SortNeedsTwoItems) {
    start([] { testing::putWebItems(1); });
    character('s');
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(beeps(), 1);
    EXPECT_FALSE(lines("\"Sort - Needs at least 2 items to SORT!\"").empty());
    EXPECT_EQ(shellState().operationName, "Sort");
}

TEST_F(ShellTest, SizeCountsTheActiveIndexAgainstTheCapacity) {
    start([] {
        testing::putWebItems(12);
        indexStore().append(IndexEntry{}, IndexKind::EmailAddresses);
    });
    ASSERT_EQ(indexStore().capacity, 5000);
    character('z');
    const auto shown = lines("\"Web Files in memory: 12  Room left: 4988\"");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("#0000FF"), std::string::npos) << shown[0]; // blue
    EXPECT_FALSE(lines("ding").empty());
    command(11);
    scenario.clearTrace();
    character('z');
    EXPECT_FALSE(lines("\"E-Mail Files in memory: 1  Room left: 4999\"").empty());
}

TEST_F(ShellTest, KlearYesEmptiesTheIndexAndForgetsItsFileName) {
    start([] {
        testing::putWebItems(4);
        indexStore().setModified(IndexKind::WebSites, true);
    });
    character('k');
    ASSERT_NE(window("Vellory v3.0 - Klear"), nullptr);
    scenario.type("y");
    const auto boxes = answeredBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"Klear WEB.IDX from Memory?\" caption \"Vellory v3.0 - Klear\""),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("style 36"), std::string::npos) << boxes[0];
    const IndexStore& store = indexStore();
    EXPECT_EQ(store.count(IndexKind::WebSites), 0);
    EXPECT_EQ(store.filePath(IndexKind::WebSites), "");
    EXPECT_TRUE(store.modified(IndexKind::WebSites));
    EXPECT_EQ(store.filePath(IndexKind::EmailAddresses), "C:\\email.idx");
}

TEST_F(ShellTest, KlearNoBeepsAndKeepsTheItems) {
    start([] { testing::putWebItems(4); });
    character('k');
    scenario.type("n");
    EXPECT_EQ(indexStore().count(), 4);
    EXPECT_EQ(beeps(), 1);
}

TEST_F(ShellTest, KlearOfAnIndexWithoutFileNameAsksWithTwoBlanks) {
    start([] {
        testing::putWebItems(2);
        indexStore().setFilePath(IndexKind::WebSites, "");
    });
    character('k');
    scenario.type("n");
    const auto boxes = answeredBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"Klear  from Memory?\""), std::string::npos) << boxes[0];
}

TEST_F(ShellTest, CheckMarksAfterStartUp) {
    start();
    REQUIRE_MENU();
    EXPECT_TRUE(checked(7));
    EXPECT_TRUE(checked(10));
    EXPECT_FALSE(checked(11));
    EXPECT_EQ(GetMenu(shellState().mainWindow), shellState().menu);
}

// A menu item chosen from the bar reaches the dispatcher with its identifier: "Si<&Z>e"
// under "&File" is Size, and the E-mail item moves the check mark.
TEST_F(ShellTest, MenuItemsChosenFromTheBarRunTheirCommands) {
    start([] { testing::putWebItems(12); });
    REQUIRE_MENU();
    scenario.alt('F');
    ASSERT_NE(popup(), nullptr);
    scenario.type("z");
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(lines("\"Web Files in memory: 12  Room left: 4988\"").empty());
    scenario.alt('D');
    ASSERT_NE(popup(), nullptr);
    scenario.type("e");
    EXPECT_EQ(indexStore().activeKind, IndexKind::EmailAddresses);
    EXPECT_TRUE(checked(11));
    EXPECT_FALSE(checked(10));
}

TEST_F(ShellTest, SwitchingTheIndexMovesTheCheckMarkAndSaysSo) {
    start();
    command(900);
    EXPECT_EQ(indexStore().activeKind, IndexKind::EmailAddresses);
    EXPECT_EQ(indexStore().currentFile, "C:\\email.idx");
    const auto notice = lines("\"Set for E-MAIL ADDRESS!\"");
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_NE(notice[0].find("#800000"), std::string::npos) << notice[0]; // dark red
    if (shellState().menu) {
        EXPECT_FALSE(checked(10));
        EXPECT_TRUE(checked(11));
    }
    command(900);
    EXPECT_EQ(indexStore().activeKind, IndexKind::WebSites);
    EXPECT_EQ(lines("\"Set for Web SITE!\"").size(), 1u);
    if (shellState().menu) {
        EXPECT_TRUE(checked(10));
        EXPECT_FALSE(checked(11));
    }
    // Choosing the index that is already active acts the same.
    command(10);
    EXPECT_EQ(indexStore().activeKind, IndexKind::WebSites);
    EXPECT_EQ(lines("\"Set for Web SITE!\"").size(), 2u);
}

TEST_F(ShellTest, BubbleSwitchFollowsItsCheckMark) {
    start();
    character('b');
    EXPECT_FALSE(shellState().bubbleOn);
    EXPECT_FALSE(lines("ding").empty());
    if (shellState().menu) {
        EXPECT_FALSE(checked(7));
    }
    character('B');
    EXPECT_TRUE(shellState().bubbleOn);
    if (shellState().menu) {
        EXPECT_TRUE(checked(7));
    }
}

TEST_F(ShellTest, InputOnAnEmptyIndexAsksToStartANewFile) {
    start();
    character('i');
    ASSERT_NE(window("Vellory v3.0 - INPUT Web"), nullptr);
    scenario.type("n");
    const auto boxes = answeredBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"No WEB data in memory! Start new file?\""), std::string::npos)
        << boxes[0];
    EXPECT_EQ(shellState().operationName, "INPUT");
    EXPECT_EQ(beeps(), 0); // No ends the command quietly

    command(11);
    scenario.clearTrace();
    character('i');
    ASSERT_NE(window("Vellory v3.0 - INPUT E-Mail"), nullptr);
    scenario.type("y");
    const auto emailBoxes = answeredBoxes();
    ASSERT_EQ(emailBoxes.size(), 1u);
    EXPECT_NE(emailBoxes[0].find("\"No E-MAIL data in memory! Start new file?\""),
              std::string::npos)
        << emailBoxes[0];
    EXPECT_NE(window("Vellory v3.0 - INPUT [E-Mail Addresses]"), nullptr);
    scenario.key(VK_ESCAPE);
}

TEST_F(ShellTest, InputWithItemsGoesStraightToTheForm) {
    start([] { testing::putWebItems(1); });
    character('i');
    EXPECT_TRUE(answeredBoxes().empty());
    EXPECT_NE(window("Vellory v3.0 - INPUT [Web Sites]"), nullptr);
    scenario.key(VK_ESCAPE);
}

// A black spot in the white client area: a repaint of the main window wipes it.
void smudge() {
    HDC dc = GetDC(shellState().mainWindow);
    const RECT spot{300, 200, 310, 210};
    FillRect(dc, &spot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(shellState().mainWindow, dc);
}

std::uint32_t spotPixel(const platform::Scenario& scenario) {
    POINT p{305, 205};
    ClientToScreen(shellState().mainWindow, &p);
    return scenario.pixel(p.x, p.y);
}

TEST_F(ShellTest, UtilitiesRepaintTheMainWindowEvenForTheEmptyChoice) {
    start();
    smudge();
    ASSERT_EQ(spotPixel(scenario), 0x000000u);
    character(26); // Ctrl+Z: the seventh choice, which has no utility
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(spotPixel(scenario), 0xFFFFFFu);
}

TEST_F(ShellTest, UtilitiesFromTheKeyboardDingBeforeThePopupAndRepaintAfterIt) {
    start();
    smudge();
    character('u');
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(lines("ding").empty());
    scenario.key(VK_ESCAPE);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(spotPixel(scenario), 0xFFFFFFu);
}

TEST_F(ShellTest, OtherCommandsLeaveTheSurfaceAlone) {
    start();
    smudge();
    character('b');
    EXPECT_EQ(spotPixel(scenario), 0x000000u);
}

} // namespace
} // namespace vellory
