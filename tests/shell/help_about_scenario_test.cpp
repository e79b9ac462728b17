// Help through WinHelp, the About box and the DOS box.
#include "shell_fixture.h"

#include "shell/main_loop.h"
#include "shell/startup.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellory {
namespace {

using testing::ShellTest;

// Checks what appears on screen and in the trace when the About box, the help viewer or a DOS box
// is opened. The About tests build their own scenario, because they watch start-up itself, and
// this search returns the first matching trace position, or -1, so that two events can be put in
// order. The help tests use the fixture, with or without a help file in the folder, and compare
// the window count before and after the command. The DOS box test reads the recorded launch and
// then sends another command to show that the shell is still serving.
int findLine(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(AboutTest, StartUpShowsTheAboutBoxAfterTheDingAndEnterClosesIt) {
    platform::Scenario scenario(testing::withDing());
    ASSERT_TRUE(scenario.start([]() -> int {
        runStartUpSteps(GetModuleHandle(nullptr));
        runMainLoop();
    })) << scenario.startError();
    HWND about = FindWindow(nullptr, testing::kAboutCaption);
    ASSERT_NE(about, nullptr);
    EXPECT_NE(scenario.findChildByText(about, "Vellory v3.0"), nullptr);
    // Assembled from the build setting, so the check holds for whatever author the build names.
    const std::string credit = std::string("by ") + VELLORY_AUTHOR_TEXT + "  Apr.25/97";
    EXPECT_NE(scenario.findChildByText(about, credit), nullptr) << credit;
    const auto lines = scenario.trace();
    const int ding = findLine(lines, "mci \"play ding from 1 notify\" -> 0");
    const int box = findLine(lines, "About Vellory v3.0");
    // Needed beside the next check: with the ding missing, ding is -1 and a box at position 0
    // would still count as later.
    EXPECT_GE(ding, 0);
    EXPECT_GT(box, ding);
    scenario.key(VK_RETURN);
    EXPECT_EQ(FindWindow(nullptr, testing::kAboutCaption), nullptr);
    // Enter closes the box only; start-up then goes on to the main loop.
    EXPECT_FALSE(scenario.ended());
}

TEST(AboutTest, CreditNamesTheDefaultAuthor) {
    // The build setting's default; a build that names its author changes this line.
    if (std::string(VELLORY_AUTHOR_TEXT) != "the Vellory developers") {
        // Returns from the test and reports it as skipped, not failed.
        GTEST_SKIP() << "built with the author " << VELLORY_AUTHOR_TEXT;
    }
    platform::Scenario scenario(testing::withDing());
    ASSERT_TRUE(scenario.start([]() -> int {
        runStartUpSteps(GetModuleHandle(nullptr));
        runMainLoop();
    }));
    HWND about = FindWindow(nullptr, testing::kAboutCaption);
    ASSERT_NE(about, nullptr);
    // Spelled out in full, so a changed credit format shows up even where the setting is used on
    // both sides.
    EXPECT_NE(scenario.findChildByText(about, "by the Vellory developers  Apr.25/97"), nullptr);
}

platform::ScenarioSetup withHelpFile() {
    platform::ScenarioSetup setup = testing::withDing();
    // Added to the usual setup, so the sound behaves as in the other tests.
    setup.files.push_back(VELLORY_HELP_FILE);
    return setup;
}

class HelpWithFile : public ShellTest {
  protected:
    // The setup goes through the base constructor because the scenario's folder must hold the file
    // before a test calls start.
    HelpWithFile() : ShellTest(withHelpFile()) {}
};

// The help viewer's window: its caption names the file's title, "Windows Help" without one.
HWND helpViewer() {
    return FindWindow("MS_WINHELP", nullptr);
}

std::string helpCaption() {
    // Zeroed, so the result is an empty string if nothing is written; a longer title is cut to 127
    // characters.
    char text[128] = {};
    GetWindowText(helpViewer(), text, sizeof text);
    return text;
}

TEST_F(HelpWithFile, ContentsOpenTheHelpFileOfTheCurrentFolder) {
    start();
    const std::size_t before = scenario.topWindows().size();
    command(30);
    // Exactly one more top-level window: the viewer, with no message box beside it.
    EXPECT_EQ(scenario.topWindows().size(), before + 1);
    ASSERT_NE(helpViewer(), nullptr);
    EXPECT_NE(helpCaption(), "Windows Help"); // the file's own title
    EXPECT_TRUE(lines("Can't find").empty());
    EXPECT_EQ(beeps(), 0);
}

TEST_F(ShellTest, ContentsWithoutTheHelpFileSayCantFind) {
    start();
    const std::size_t before = scenario.topWindows().size();
    character('c');
    EXPECT_EQ(scenario.topWindows().size(), before);
    EXPECT_EQ(beeps(), 1);
    const auto shown = lines("\"Can't find VELLORY.HLP!\"");
    // Stops before the element access below if the message is absent or drawn more than once.
    ASSERT_EQ(shown.size(), 1u);
    // The refusal is drawn in red, and the trace line carries the colour.
    EXPECT_NE(shown[0].find("#FF0000"), std::string::npos) << shown[0];
}

// After the working folder has moved, the help file is looked for in the new folder.
TEST_F(ShellTest, ContentsLookInTheFolderThatIsCurrentNow) {
    std::filesystem::create_directory(scenario.folder() / "docs");
    // Copied under the name the program asks for, into a subfolder, so the first attempt from the
    // starting folder must still fail.
    std::filesystem::copy_file(VELLORY_HELP_FILE, scenario.folder() / "docs" / "VELLORY.HLP");
    start();
    character('c');
    EXPECT_FALSE(lines("\"Can't find VELLORY.HLP!\"").empty());
    // Without this the refusal of the first attempt would still be in the trace and fail the check
    // for its absence.
    scenario.clearTrace();
    dos::setCurrentFolder("C:\\DOCS");
    const std::size_t before = scenario.topWindows().size();
    character('c');
    EXPECT_TRUE(lines("Can't find").empty());
    EXPECT_EQ(scenario.topWindows().size(), before + 1);
    EXPECT_NE(helpViewer(), nullptr);
}

TEST_F(ShellTest, HelpOnHelpNeedsNoFile) {
    start();
    const std::size_t before = scenario.topWindows().size();
    character('h');
    EXPECT_EQ(scenario.topWindows().size(), before + 1);
    EXPECT_NE(helpViewer(), nullptr);
    EXPECT_TRUE(lines("Can't find").empty());
}

TEST_F(ShellTest, DosBoxStartsInTheCurrentFolderWithoutWaiting) {
    std::filesystem::create_directory(scenario.folder() / "work");
    start();
    dos::setCurrentFolder("C:\\WORK");
    command(33);
    const auto started = scenario.startedPrograms();
    ASSERT_EQ(started.size(), 1u);
    // The record begins with the host path of the folder and a colon; C:\WORK corresponds to
    // "work" in the scenario's folder.
    const std::string hostFolder = (scenario.folder() / "work").string() + ":";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(started[0].rfind(hostFolder, 0), 0u) << started[0];
    EXPECT_FALSE(scenario.ended());
    // The program goes on at once: the next command is served.
    character('z');
    // No items were seeded, so the size command answers with its no-data message, which is enough
    // to show that it ran.
    EXPECT_FALSE(lines("\"Size - No WEB data in Memory!\"").empty());
}

} // namespace
} // namespace vellory
