// The start-up's checks and the main window's class icon and system menu.
#include "scenario_support.h"

#include "shell/main_window.h"
#include "shell/shell_state.h"

#include "win/windows.h"

#include <gtest/gtest.h>

namespace vellory {
namespace {

using testing::findLine;
using testing::startUpThen;

platform::ScenarioSetup withoutMouse() {
    platform::ScenarioSetup setup;
    setup.mouse = false;
    return setup;
}

TEST(MouseCheckTest, CancelEndsTheProgramBeforeAnyWindowOpens) {
    platform::Scenario scenario(withoutMouse());
    testing::putDing(scenario);
    ASSERT_TRUE(scenario.start(startUpThen())) << scenario.startError();
    ASSERT_FALSE(scenario.ended());
    // Without a mouse the keyboard answers: Tab to Cancel, the space bar presses it.
    scenario.key(VK_TAB);
    scenario.key(VK_SPACE);
    ASSERT_TRUE(scenario.ended());
    EXPECT_EQ(scenario.exitCode(), 0);
    const auto lines = scenario.trace();
    const int beep = findLine(lines, "beep 0");
    const int box = findLine(lines, "msgbox: ", beep);
    ASSERT_GE(beep, 0);
    ASSERT_GT(box, beep);
    const std::string& question = lines[static_cast<std::size_t>(box)];
    EXPECT_NE(question.find("Works best with a Mouse!"), std::string::npos) << question;
    EXPECT_NE(question.find("caption"), std::string::npos) << question;
    EXPECT_NE(question.find("Vellory v3.0"), std::string::npos) << question;
    EXPECT_NE(question.find("style 33"), std::string::npos) << question; // question, OK/Cancel
    EXPECT_NE(question.find("answer 2"), std::string::npos) << question;
    EXPECT_LT(findLine(lines, kMainWindowClass), 0);
}

TEST(MouseCheckTest, OkGoesOnWithTheStartUp) {
    platform::Scenario scenario(withoutMouse());
    testing::putDing(scenario);
    ASSERT_TRUE(scenario.start(startUpThen())) << scenario.startError();
    scenario.key(VK_RETURN);
    ASSERT_FALSE(scenario.ended());
    EXPECT_NE(FindWindow(kMainWindowClass, "Vellory v3.0"), nullptr);
    EXPECT_GE(findLine(scenario.trace(), "\"Sun, Jan 5/97\""), 0);
}

TEST(MouseCheckTest, WithAMouseNothingIsAsked) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    ASSERT_TRUE(scenario.start(startUpThen())) << scenario.startError();
    EXPECT_LT(findLine(scenario.trace(), "Works best with a Mouse!"), 0);
}

TEST(MainWindowClassTest, ProgramIconBecomesTheClassIcon) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    ASSERT_TRUE(scenario.start(startUpThen())) << scenario.startError();
    const ShellState& s = shellState();
    ASSERT_NE(s.icons.program, nullptr);
    EXPECT_NE(s.icons.program, s.icons.asterisk);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLong(s.mainWindow, GCL_HICON)), s.icons.program);
}

TEST(MainWindowClassTest, SystemMenuCloseCommandSaysGoodbye) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    ASSERT_TRUE(scenario.start(startUpThen())) << scenario.startError();
    HMENU systemMenu = GetSystemMenu(shellState().mainWindow, FALSE);
    ASSERT_NE(systemMenu, nullptr);
    char text[64] = {};
    ASSERT_GT(GetMenuString(systemMenu, SC_CLOSE, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "&Goodbye!  Alt+F4");
}

} // namespace
} // namespace vellory
