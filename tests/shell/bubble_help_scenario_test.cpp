// The toolbar's buttons and the bubble help over them.
#include "shell_fixture.h"

#include "shell/bubble_help.h"
#include "shell/toolbar.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <optional>

namespace vellory {
namespace {

using testing::ShellTest;

class Toolbar : public ShellTest {
  protected:
    POINT screenPoint(int clientX, int clientY) const {
        POINT p{clientX, clientY};
        ClientToScreen(shellState().mainWindow, &p);
        return p;
    }
    void moveTo(int clientX, int clientY) {
        const POINT p = screenPoint(clientX, clientY);
        scenario.mouseMove(p.x, p.y);
    }
    void clickAt(int clientX, int clientY) {
        const POINT p = screenPoint(clientX, clientY);
        scenario.click(p.x, p.y);
    }
    // The middle of button i.
    static int buttonX(int i) { return 31 * i + 2 + 15; }

    std::vector<std::uint32_t> pixelsUnderTheBubble() const {
        std::vector<std::uint32_t> pixels;
        for (int y = 36; y < 56; ++y) {
            for (int x = 30; x < 220; ++x) {
                const POINT p = screenPoint(x, y);
                pixels.push_back(scenario.pixel(p.x, p.y));
            }
        }
        return pixels;
    }
};

TEST_F(Toolbar, NineteenButtonsSendTheirCommands) {
    start([] { testing::putWebItems(12); });
    HWND bar = shellState().toolbarWindow;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetParent(bar), shellState().mainWindow);
    EXPECT_EQ(GetDlgCtrlID(bar), 999);
    EXPECT_EQ(SendMessage(bar, TB_BUTTONCOUNT, 0, 0), 19);
    RECT r{};
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.bottom - r.top, 31);
    clickAt(buttonX(5), 15); // Size
    EXPECT_FALSE(lines("\"Web Files in memory: 12  Room left: 4988\"").empty());
    clickAt(buttonX(12), 15); // About
    EXPECT_NE(window(testing::kAboutCaption), nullptr);
}

// The toolbar answers a double click as a second press, as Windows' does; whether the command
// runs again depends on what the first run does meanwhile: a status message's hold keeps the
// second press for afterwards, the ding takes it and it is gone.
TEST_F(Toolbar, DoubleClickPressesTheButtonTwice) {
    start();
    const POINT klear = screenPoint(buttonX(6), 15);
    scenario.doubleClick(klear.x, klear.y); // no data: the refusal holds the screen, no ding
    EXPECT_EQ(lines("\"Klear - No WEB data in Memory!\"").size(), 2u);
    EXPECT_EQ(lines("command: 906 ").size(), 2u);
    testing::putWebItems(3);
    scenario.clearTrace();
    const POINT size = screenPoint(buttonX(5), 15);
    scenario.doubleClick(size.x, size.y); // Size dings first
    EXPECT_EQ(lines("\"Web Files in memory: 3  Room left: 4997\"").size(), 1u);
    EXPECT_EQ(lines("command: 905 ").size(), 1u);
}

TEST_F(Toolbar, RightClickOnTheToolbarQuitsWithoutAQuestion) {
    start();
    const POINT p = screenPoint(buttonX(3), 15);
    scenario.rightClick(p.x, p.y);
    EXPECT_TRUE(scenario.ended());
    EXPECT_TRUE(answeredBoxes().empty());
}

struct TipCase {
    const char* name;
    int x;
    int y;
    const char* tip; // nullptr: no bubble
};

void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.name;
}

class BubbleTip : public Toolbar, public ::testing::WithParamInterface<TipCase> {};

TEST_P(BubbleTip, ShowsTheTipOfTheButtonStrictlyInside) {
    const TipCase& c = GetParam();
    start();
    moveTo(c.x, c.y);
    const auto bubbles = lines("font \"courier new\" -8");
    if (!c.tip) {
        EXPECT_TRUE(bubbles.empty()) << bubbles.front();
        return;
    }
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_NE(bubbles[0].find(std::string("\" ") + c.tip + " \""), std::string::npos) << bubbles[0];
    EXPECT_NE(bubbles[0].find("#000000"), std::string::npos) << bubbles[0];
}

INSTANTIATE_TEST_SUITE_P(Points, BubbleTip,
                         ::testing::Values(TipCase{"FirstButton", 10, 15, "Web/E-Mail Address"},
                                           TipCase{"BoundaryOfTheFirstTwo", 33, 15, nullptr},
                                           TipCase{"SecondButtonAt34", 34, 15, "Read Index File"},
                                           TipCase{"FirstButtonsLeftEdge", 2, 15, nullptr},
                                           TipCase{"AboutButton", 31 * 12 + 20, 15,
                                                   "About Vellory"},
                                           TipCase{"LastButton", 31 * 18 + 20, 15, "Exit"},
                                           TipCase{"PastTheLastButton", 31 * 19 + 5, 15, nullptr},
                                           TipCase{"TopRowOfTheStrip", 40, 0, "Read Index File"},
                                           TipCase{"LastRowOfTheStrip", 40, 30, "Read Index File"},
                                           TipCase{"BelowTheStrip", 40, 31, nullptr},
                                           TipCase{"InTheWhiteArea", 40, 200, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Toolbar, BubbleLeavesThePixelsAsTheyWere) {
    start();
    scenario.screenshot(::testing::TempDir() + "bubble_before.png");
    const auto before = pixelsUnderTheBubble();
    const std::uint64_t t0 = scenario.now();
    moveTo(34 + 10, 15);
    ASSERT_EQ(lines("\" Read Index File \"").size(), 1u);
    EXPECT_GE(scenario.now() - t0, 6u * 55u); // held for its six ticks
    scenario.screenshot(::testing::TempDir() + "bubble_after.png");
    EXPECT_EQ(pixelsUnderTheBubble(), before);
}

// The bubble itself, kept on the screen past its hold: yellow inside a black outline from
// y = 39 to 50, the text in black from (left, 41).
TEST_F(Toolbar, BubbleIsYellowInABlackOutlineBelowItsButton) {
    static std::optional<Bubble> kept;
    start([] {
        // The paint that the About box left behind goes first, so nothing wipes the bubble.
        UpdateWindow(shellState().mainWindow);
        kept.emplace(shellState(), 33, "Read Index File");
    });
    const auto at = [&](int x, int y) {
        const POINT p = screenPoint(x, y);
        return scenario.pixel(p.x, p.y);
    };
    constexpr std::uint32_t Yellow = 0xFFFF00;
    constexpr std::uint32_t Black = 0x000000;
    EXPECT_EQ(at(33, 39), Black);
    EXPECT_EQ(at(33, 50), Black);
    EXPECT_NE(at(33, 51), Black);
    EXPECT_NE(at(33, 38), Black);
    int right = 34;
    while (right < 400 && at(right, 40) == Yellow) {
        ++right;
    }
    EXPECT_GT(right, 33 + 60); // as wide as " Read Index File "
    EXPECT_EQ(at(right, 40), Black);
    EXPECT_EQ(at(right, 50), Black);
    EXPECT_NE(at(right + 1, 45), Black);
    int inkPixels = 0;
    for (int y = 41; y < 50; ++y) {
        for (int x = 40; x < right - 7; ++x) {
            inkPixels += at(x, y) != Yellow ? 1 : 0;
        }
    }
    EXPECT_GT(inkPixels, 40); // the text
    kept.reset();
}

TEST_F(Toolbar, WithBubbleHelpOffTipsGoToTheStatusLine) {
    start();
    character('b');
    scenario.clearTrace();
    for (int i : {1, 2, 3}) {
        moveTo(buttonX(i), 15);
    }
    EXPECT_TRUE(lines("font \"courier new\" -8").empty()); // no bubble
    const auto tips = lines("#0000FF font \"courier new\" -13 400");
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_NE(tips[0].find("\"Read Index File\""), std::string::npos) << tips[0];
    EXPECT_NE(tips[1].find("\"Write Index File\""), std::string::npos) << tips[1];
    EXPECT_NE(tips[2].find("\"View Index or Item\""), std::string::npos) << tips[2];
}

} // namespace
} // namespace vellory
