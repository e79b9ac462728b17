// The Utilities menu's folder: Directory [Change] moves the working folder that the next
// utility starts in, and leaves it where it was after Cancel.
#include "shell_fixture.h"

#include "win/windows.h"

#include <filesystem>

#include <unistd.h>

namespace vellory::testing {
namespace {

constexpr const char* kDirCaption = "Directory [Change - OK in NEW directory]";

class UtilitiesFolder : public ShellTest {
  protected:
    using ShellTest::ShellTest;

    // Double-clicks the line of the change-directory dialog that begins with the name.
    void enter(const char* name) {
        HWND list = GetDlgItem(window(kDirCaption), 1002);
        ASSERT_NE(list, nullptr);
        const auto found = static_cast<int>(SendMessage(
            list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name)));
        ASSERT_GE(found, 0) << name;
        const POINT p = listLinePoint(list, found, 10);
        scenario.doubleClick(p.x, p.y);
    }

    std::string folderBoxOf(const char* caption) const {
        return scenario.windowText(GetDlgItem(window(caption), 1001));
    }
};

TEST_F(UtilitiesFolder, DirectoryOkMovesTheWorkingFolderAndTheNextUtilityStartsThere) {
    std::filesystem::create_directory(scenario.folder() / "SUB");
    start();
    const std::string before = shellState().workingFolder;
    ASSERT_EQ(before, "C:\\");
    command(25);
    ASSERT_NE(window(kDirCaption), nullptr);
    enter("SUB");
    scenario.key(VK_RETURN);
    EXPECT_EQ(window(kDirCaption), nullptr);
    EXPECT_EQ(shellState().workingFolder, "C:\\SUB\\");
    command(22);
    ASSERT_NE(window("Kill File(s)"), nullptr);
    EXPECT_EQ(folderBoxOf("Kill File(s)"), "c:\\sub\\");
}

TEST_F(UtilitiesFolder, DirectoryCancelKeepsTheWorkingFolder) {
    std::filesystem::create_directory(scenario.folder() / "SUB");
    start();
    command(25);
    enter("SUB");
    scenario.key(VK_ESCAPE);
    EXPECT_EQ(window(kDirCaption), nullptr);
    EXPECT_EQ(shellState().workingFolder, "C:\\");
    command(24);
    ASSERT_NE(window("Create Folder IN"), nullptr);
    EXPECT_EQ(folderBoxOf("Create Folder IN"), "c:\\");
}

// The working folder can go away under the program (Kill, a move, another program). The
// dialogs that start there, DIR among them, would end in the error box at once and nothing
// could be chosen or saved any more: they start at the nearest folder above it instead.
TEST_F(UtilitiesFolder, AWorkingFolderThatWentAwayGivesWayToTheNearestFolderAbove) {
    std::filesystem::create_directories(scenario.folder() / "SUB" / "DEEP");
    start();
    command(25);
    enter("SUB");
    enter("DEEP");
    scenario.key(VK_RETURN);
    ASSERT_EQ(shellState().workingFolder, "C:\\SUB\\DEEP\\");
    std::filesystem::remove_all(scenario.folder() / "SUB" / "DEEP");
    command(25);
    ASSERT_NE(window(kDirCaption), nullptr);
    EXPECT_EQ(folderBoxOf(kDirCaption), "c:\\sub\\");
    scenario.key(VK_ESCAPE);
    EXPECT_EQ(shellState().workingFolder, "C:\\SUB\\");
    std::filesystem::remove_all(scenario.folder() / "SUB");
    command(34);
    ASSERT_NE(window("Load ASCII"), nullptr);
    EXPECT_EQ(folderBoxOf("Load ASCII"), "c:\\");
    scenario.key(VK_ESCAPE);
    EXPECT_TRUE(scenario.traceMatching("Error #").empty());
}

platform::ScenarioSetup withDriveD() {
    const auto d =
        std::filesystem::temp_directory_path() / ("vellory-util-d-" + std::to_string(getpid()));
    std::filesystem::create_directories(d / "ARCHIVE");
    platform::ScenarioSetup setup;
    setup.drives = {"D=" + d.string()};
    return withDing(setup);
}

class UtilitiesTwoDrives : public UtilitiesFolder {
  protected:
    UtilitiesTwoDrives() : UtilitiesFolder(withDriveD()) {}
};

TEST_F(UtilitiesTwoDrives, FreeSpaceProposesTheStartDriveAfterDirectoryMovedToAnother) {
    start();
    command(25);
    HWND drives = GetDlgItem(window(kDirCaption), 1004);
    ASSERT_NE(drives, nullptr);
    pickDrive(drives, 1); // [-d-]
    EXPECT_EQ(folderBoxOf(kDirCaption), "d:\\");
    scenario.key(VK_RETURN);
    EXPECT_EQ(shellState().workingFolder, "D:\\");
    command(20);
    ASSERT_NE(window("Free Space"), nullptr);
    scenario.key(VK_RETURN); // the default drive's button
    scenario.key(VK_RETURN); // the free space box
    const auto boxes = answeredBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Drive C: "), std::string::npos) << boxes.back();
}

} // namespace
} // namespace vellory::testing
