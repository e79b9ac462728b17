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
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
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
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
    scenario.key(VK_RETURN);
    ASSERT_FALSE(scenario.ended());
    EXPECT_NE(FindWindow(kMainWindowClass, "Vellory v3.0"), nullptr);
    EXPECT_GE(findLine(scenario.trace(), "\"Sun, Jan 5/97\""), 0);
}

TEST(MouseCheckTest, WithAMouseNothingIsAsked) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
    EXPECT_LT(findLine(scenario.trace(), "Works best with a Mouse!"), 0);
}

TEST(MainWindowClassTest, ProgramIconBecomesTheClassIcon) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
    const ShellState& s = shellState();
    ASSERT_NE(s.icons.program, nullptr);
    EXPECT_NE(s.icons.program, s.icons.asterisk);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLong(s.mainWindow, GCL_HICON)), s.icons.program);
}

TEST(MainWindowClassTest, SystemMenuCloseCommandSaysGoodbye) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
    HMENU systemMenu = GetSystemMenu(shellState().mainWindow, FALSE);
    ASSERT_NE(systemMenu, nullptr);
    char text[64] = {};
    ASSERT_GT(GetMenuString(systemMenu, SC_CLOSE, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "&Goodbye!  Alt+F4");
}

TEST(DrawingResourcesTest, FiveFontsAsTheirTableDescribesThem) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen())) << scenario.startError();
    const Fonts& f = shellState().fonts;
    struct Row {
        HFONT font;
        const char* face;
        LONG height, width, weight;
        BYTE charSet, pitchAndFamily;
    };
    const Row rows[] = {
        {f.tipFont, "courier new", -8, 7, 400, ANSI_CHARSET, DEFAULT_PITCH | FF_ROMAN},
        {f.clockFont, "courier new", -13, 7, 700, ANSI_CHARSET, DEFAULT_PITCH | FF_ROMAN},
        {f.messageFont, "courier new", -13, 7, 400, OEM_CHARSET, FIXED_PITCH | FF_DONTCARE},
        {f.listFont, "ms san serif", -13, 7, 400, OEM_CHARSET, FIXED_PITCH | FF_SWISS},
        {f.printFont, "ms san serif", -29, 0, 400, OEM_CHARSET, FIXED_PITCH | FF_DONTCARE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.height) + " " + row.face);
        LOGFONT lf{};
        ASSERT_EQ(GetObject(row.font, sizeof lf, &lf), static_cast<int>(sizeof lf));
        EXPECT_STREQ(lf.lfFaceName, row.face);
        EXPECT_EQ(lf.lfHeight, row.height);
        EXPECT_EQ(lf.lfWidth, row.width);
        EXPECT_EQ(lf.lfWeight, row.weight);
        EXPECT_EQ(lf.lfCharSet, row.charSet);
        EXPECT_EQ(lf.lfPitchAndFamily, row.pitchAndFamily);
        EXPECT_EQ(lf.lfItalic | lf.lfUnderline | lf.lfStrikeOut, 0);
        EXPECT_EQ(lf.lfEscapement, 0);
        EXPECT_EQ(lf.lfQuality, DEFAULT_QUALITY);
    }
}

} // namespace
} // namespace vellory
