// The program's start-up, main window and status line on the headless host.
#include "scenario_support.h"

#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

namespace vellory {
namespace {

using testing::findLine;
using testing::linesWith;
using testing::screenColour;
using testing::startUpThen;
using testing::toScreen;

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t LightGrey = 0xC0C0C0;
constexpr std::uint32_t Grey = 0x828282;

class StartUpTest : public ::testing::Test {
  protected:
    void start(std::function<void()> act = {}) {
        testing::putDing(scenario);
        ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen(std::move(act))))
            << scenario.startError();
        ASSERT_FALSE(scenario.ended());
    }

    std::uint32_t clientPixel(int x, int y) const {
        const auto p = toScreen(shellState(), x, y);
        return scenario.pixel(p.x, p.y);
    }

    platform::Scenario scenario;
};

TEST_F(StartUpTest, MainWindowSitsAtTheOriginWithEightyPercentOfTheScreen) {
    start();
    HWND main = FindWindow(kMainWindowClass, "Vellory v3.0");
    ASSERT_NE(main, nullptr);
    RECT frame{};
    GetWindowRect(main, &frame);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, 1024);
    EXPECT_EQ(frame.bottom, 614);
    const auto style = static_cast<DWORD>(GetWindowLong(main, GWL_STYLE));
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE |
                       WS_CLIPCHILDREN),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE |
                  WS_CLIPCHILDREN);
}

TEST_F(StartUpTest, ShellStateTakesScreenFolderAndDate) {
    start();
    const ShellState& s = shellState();
    EXPECT_EQ(s.title, "Vellory v3.0");
    EXPECT_EQ(s.screenWidth, 1024);
    EXPECT_EQ(s.screenHeight, 768);
    EXPECT_EQ(s.mainHeight, 614);
    EXPECT_EQ(s.workingFolder, "C:\\");
    EXPECT_EQ(s.startFolder, "C:\\");
    EXPECT_EQ(s.startDrive, 'C');
    EXPECT_EQ(s.dateText, "Sun, Jan 5/97");
    EXPECT_TRUE(s.bubbleOn);
    EXPECT_EQ(s.printerReset, "\x1b@");
    EXPECT_NE(s.fonts.clockFont, nullptr);
    EXPECT_NE(s.fonts.messageFont, nullptr);
    EXPECT_NE(s.icons.hand, nullptr);
    EXPECT_NE(s.icons.program, nullptr);
}

TEST_F(StartUpTest, IndexesStartEmptyWithTheDefaultPaths) {
    start();
    const IndexStore& store = indexStore();
    EXPECT_EQ(store.activeKind, IndexKind::WebSites);
    EXPECT_EQ(store.count(IndexKind::WebSites), 0);
    EXPECT_EQ(store.count(IndexKind::EmailAddresses), 0);
    EXPECT_EQ(store.filePath(IndexKind::WebSites), "C:\\web.idx");
    EXPECT_EQ(store.filePath(IndexKind::EmailAddresses), "C:\\email.idx");
    EXPECT_TRUE(store.currentFile.empty());
    EXPECT_EQ(store.capacity, 5000); // 16 MB free
}

// Starts with their own setup.
class StartUpSetupTest : public ::testing::Test {};

TEST_F(StartUpSetupTest, CapacityComesFromTheFreeMemory) {
    platform::ScenarioSetup setup;
    setup.freeMemory = 2'000'000;
    platform::Scenario scenario(setup);
    testing::putDing(scenario);
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
    EXPECT_EQ(indexStore().capacity, 2000);
    EXPECT_EQ(indexStore().roomLeft(), 2000);
}

TEST_F(StartUpSetupTest, MainWindowFollowsTheScreenSize) {
    platform::ScenarioSetup setup;
    setup.screenWidth = 800;
    setup.screenHeight = 600;
    platform::Scenario scenario(setup);
    testing::putDing(scenario);
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
    RECT frame{};
    GetWindowRect(shellState().mainWindow, &frame);
    EXPECT_EQ(frame.right - frame.left, 800);
    EXPECT_EQ(frame.bottom - frame.top, 480);
}

TEST_F(StartUpSetupTest, DateStaysThatOfTheStartPastMidnight) {
    platform::ScenarioSetup setup;
    setup.start = {1997, 1, 5, 0, 23, 59, 58, 0};
    platform::Scenario scenario(setup);
    testing::putDing(scenario);
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
    scenario.clearTrace();
    scenario.runFor(4000);
    const auto lines = scenario.trace();
    const int afterMidnight = findLine(lines, "\"00:00:01\"");
    ASSERT_GE(afterMidnight, 0);
    EXPECT_GT(findLine(lines, "\"Sun, Jan 5/97\"", afterMidnight), afterMidnight);
    EXPECT_LT(findLine(lines, "Mon, Jan 6/97"), 0);
}

TEST_F(StartUpTest, FirstPaintShowsWhiteSurfaceBandAndSunkenPanels) {
    start();
    const ShellState& s = shellState();
    const int W = s.clientWidth;
    const int H = s.clientHeight;
    const int L = s.clientLeft;
    const int T = s.clientTop;
    ASSERT_GT(H, 100);

    EXPECT_EQ(clientPixel(W / 2, H / 2), White);
    EXPECT_EQ(clientPixel(W / 2, (31 + T - 4) / 2), LightGrey); // inside the top band
    EXPECT_EQ(clientPixel(W / 2, T + 5), White);                // just below it

    // Each panel: a grey left edge 3 pixels in, a white bottom edge 3 pixels up, grey inside.
    struct Panel {
        int left, right;
    };
    for (const Panel panel : {Panel{L, W - 200}, Panel{W - 200, W - 80}, Panel{W - 80, W}}) {
        SCOPED_TRACE(panel.left);
        EXPECT_EQ(clientPixel(panel.left + 3, H - 15), Grey);
        EXPECT_EQ(clientPixel(panel.left + 10, H - 3), White);
        EXPECT_EQ(clientPixel(panel.left + 10, H - 26), Grey);
        EXPECT_EQ(clientPixel(panel.left + 1, H - 15), LightGrey);
    }
    // The top band's box frame below the toolbar, which covers its first 31 rows: light
    // outline 3 pixels in at the left, dark outline 3 pixels in at the right and bottom, and
    // the black line under it.
    constexpr std::uint32_t Black = 0x000000;
    const int belowToolbar = 33;
    ASSERT_LT(belowToolbar, T - 4);
    EXPECT_EQ(clientPixel(3, belowToolbar), White);
    EXPECT_EQ(clientPixel(W - 4, belowToolbar), Grey);
    EXPECT_EQ(clientPixel(W / 2, T - 4), Grey);
    EXPECT_EQ(clientPixel(W / 2, T - 1), White);
    EXPECT_EQ(clientPixel(W / 2, T), Black);
    EXPECT_EQ(clientPixel(L + 20, H - 15), LightGrey); // the empty message panel
    EXPECT_EQ(clientPixel(W / 2, H - 30), White);      // above the status line
}

TEST_F(StartUpTest, FirstPaintDrawsDateAndTimeInBlue) {
    start();
    const auto lines = scenario.trace();
    const auto date = linesWith(lines, "\"Sun, Jan 5/97\"");
    const auto time = linesWith(lines, "\"09:05:03\"");
    ASSERT_FALSE(date.empty());
    ASSERT_FALSE(time.empty());
    EXPECT_NE(date.front().find("text:"), std::string::npos);
    // Placed in their panels: the trace gives the rectangle in screen coordinates.
    const ShellState& s = shellState();
    const auto at = [&](int left, int right) {
        const auto p1 = toScreen(s, left, s.clientHeight - 29);
        const auto p2 = toScreen(s, right, s.clientHeight);
        return " at " + std::to_string(p1.x) + "," + std::to_string(p1.y) + "-" +
               std::to_string(p2.x) + "," + std::to_string(p2.y) + " ";
    };
    EXPECT_NE(date.front().find(at(s.clientWidth - 200, s.clientWidth - 80)), std::string::npos)
        << date.front();
    EXPECT_NE(time.front().find(at(s.clientWidth - 80, s.clientWidth)), std::string::npos)
        << time.front();
    EXPECT_NE(date.front().find("0000FF"), std::string::npos) << date.front();
    EXPECT_NE(time.front().find("0000FF"), std::string::npos) << time.front();
}

TEST_F(StartUpTest, MaximizedWindowRedrawsItsStatusLineAlongTheNewBottom) {
    start();
    const int heightBefore = shellState().clientHeight;
    scenario.clearTrace();
    ShowWindow(shellState().mainWindow, SW_MAXIMIZE);
    scenario.runUntilIdle();
    const ShellState& s = shellState();
    ASSERT_GT(s.clientHeight, heightBefore);
    const auto p = toScreen(s, s.clientWidth - 200, s.clientHeight - 29);
    const auto date = linesWith(scenario.trace(), "\"Sun, Jan 5/97\"");
    ASSERT_FALSE(date.empty());
    EXPECT_NE(date.back().find(" at " + std::to_string(p.x) + "," + std::to_string(p.y) + "-"),
              std::string::npos)
        << date.back();
    EXPECT_EQ(clientPixel(s.clientWidth / 2, s.clientHeight - 15), LightGrey);
    EXPECT_EQ(clientPixel(s.clientWidth / 2, heightBefore - 15), White);
}

TEST_F(StartUpTest, TimerKeepsTheClockRunning) {
    start();
    scenario.clearTrace();
    scenario.runFor(3000);
    EXPECT_FALSE(linesWith(scenario.trace(), "\"09:05:05\"").empty());
    EXPECT_FALSE(scenario.ended());
}

TEST_F(StartUpTest, StatusMessageIsDrawnInItsColourAndErasedAfterItsHold) {
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    start([&] {
        const ShellState& s = shellState();
        before = GetTickCount();
        showStatusMessage("Web Files in memory: 0  Room left: 5000", s.colours.blue, 54,
                          s.icons.asterisk);
        after = GetTickCount();
    });
    const auto lines = linesWith(scenario.trace(), "\"Web Files in memory: 0  Room left: 5000\"");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("0000FF"), std::string::npos) << lines.front();
    EXPECT_GE(after - before, 54u * 55u);
    const ShellState& s = shellState();
    EXPECT_EQ(clientPixel((s.clientLeft + s.clientWidth - 200) / 2, s.clientHeight - 15),
              LightGrey);
    EXPECT_EQ(clientPixel(20, s.clientHeight - 15), LightGrey); // the icon is gone too
}

TEST_F(StartUpTest, NoDataMessageNamesTheOperationAndTheActiveIndex) {
    start([] {
        shellState().operationName = "View";
        showNoDataMessage();
        indexStore().setActive(IndexKind::EmailAddresses);
        shellState().operationName = "Sort";
        showNoDataMessage();
    });
    const auto lines = scenario.trace();
    const int web = findLine(lines, "\"View - No WEB data in Memory!\"");
    const int email = findLine(lines, "\"Sort - No E-MAIL data in Memory!\"");
    ASSERT_GE(web, 0);
    ASSERT_GT(email, web);
    EXPECT_NE(lines[static_cast<std::size_t>(web)].find("FF0000"), std::string::npos);
}

} // namespace
} // namespace vellory
