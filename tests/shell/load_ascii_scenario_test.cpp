// The Load ASCII command through the main loop: the file selector it opens, what each choice
// leads to (the viewer of a file; a refusal for a folder, the disk's name or no choice), and
// the program carrying on after the viewer.
#include "shell_fixture.h"

#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vellory {
namespace {

using testing::ShellTest;

namespace fs = std::filesystem;

constexpr const char* kSelectorClass = "Filedeck3Dialog";
constexpr const char* kViewerClass = "Filedeck3Window";
constexpr int kFolderList = 1002;
constexpr int kFolderBox = 1001;

platform::ScenarioSetup withLabelledDrive() {
    platform::ScenarioSetup setup = testing::withDing();
    const fs::path d = fs::temp_directory_path() / ("vellory-ascii-d-" + std::to_string(getpid()));
    fs::create_directories(d);
    std::ofstream(d / "other.txt") << "other\n";
    setup.drives.push_back(d.string() + ",MYDISK");
    setup.drives.back().insert(0, "D=");
    return setup;
}

class LoadAsciiCommand : public ShellTest {
  protected:
    LoadAsciiCommand() : ShellTest(withLabelledDrive()) {}
    ~LoadAsciiCommand() override {
        fs::remove_all(fs::temp_directory_path() / ("vellory-ascii-d-" + std::to_string(getpid())));
    }

    void SetUp() override {
        const fs::path c = scenario.folder();
        fs::create_directories(c / "DATA");
        std::ofstream(c / "notes.txt", std::ios::binary) << "first line\r\nsecond line\r\n";
        std::ofstream(c / ".secret", std::ios::binary) << "hidden text\n";
        start([] { testing::putWebItems(3); });
    }

    HWND selector() const { return FindWindow(kSelectorClass, "Load ASCII"); }

    // Clicks the selector's line of that text and confirms with Enter.
    void choose(const std::string& line) {
        HWND list = scenario.findChild(selector(), kFolderList);
        ASSERT_NE(list, nullptr);
        const auto n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[300] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            if (line == text) {
                RECT r{};
                SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(&r));
                POINT p{r.left + 20, (r.top + r.bottom) / 2};
                ClientToScreen(list, &p);
                scenario.click(p.x, p.y);
                scenario.key(VK_RETURN);
                return;
            }
        }
        FAIL() << "no line " << line;
    }

    void expectStatus(const std::string& text) {
        EXPECT_FALSE(lines("\"" + text + "\"").empty()) << text;
        EXPECT_FALSE(lines("color #FF0000").empty());
        EXPECT_EQ(FindWindow(kViewerClass, nullptr), nullptr);
        EXPECT_EQ(selector(), nullptr);
    }

    void expectIndexUntouched() {
        EXPECT_EQ(indexStore().count(IndexKind::WebSites), 3);
        EXPECT_FALSE(indexStore().modified(IndexKind::WebSites));
        EXPECT_FALSE(scenario.ended());
    }
};

TEST_F(LoadAsciiCommand, OpensTheSelectorOnTheWorkingFolderForAnyFile) {
    character('L');
    ASSERT_NE(selector(), nullptr);
    EXPECT_EQ(scenario.windowText(scenario.findChild(selector(), kFolderBox)), "c:\\");
    EXPECT_EQ(shellState().operationName, "Load ASCII");
    scenario.key(VK_ESCAPE);
    expectStatus("Nothing marked or Load ASCII aborted!");
    expectIndexUntouched();
}

TEST_F(LoadAsciiCommand, AChosenFileIsShownInTheViewerAndTheProgramGoesOn) {
    character('L');
    choose("notes.txt");
    EXPECT_FALSE(lines("\"Reading/Verifying ... NOTES.TXT\"").empty());
    HWND viewer = FindWindow(kViewerClass, "C:\\notes.txt");
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(lines("\"first line").empty());
    EXPECT_FALSE(lines("\"second line").empty());
    EXPECT_EQ(indexStore().workList.count(), 2);
    scenario.clearTrace();
    scenario.key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(viewer));
    // Esc ended the viewer only: no quit question follows.
    EXPECT_TRUE(answeredBoxes().empty());
    EXPECT_EQ(FindWindow("#32770", nullptr), nullptr);
    expectIndexUntouched();
    // The main loop takes commands again.
    character('Z');
    EXPECT_FALSE(lines("\"Web Files in memory: 3").empty());
}

TEST_F(LoadAsciiCommand, AHiddenFileIsShownToo) {
    character('L');
    choose(".secret");
    // The first line was selected already: the name field still holds its 8.3 name.
    HWND viewer = FindWindow(kViewerClass, "C:\\secret~1");
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(lines("\"hidden text").empty());
    scenario.key(VK_ESCAPE);
    expectIndexUntouched();
}

TEST_F(LoadAsciiCommand, AFolderIsRefusedByName) {
    character('L');
    choose("DATA");
    expectStatus("DATA is a directory!");
    EXPECT_EQ(beeps(), 1);
    expectIndexUntouched();
}

TEST_F(LoadAsciiCommand, TheDiskNameIsRefusedByName) {
    character('L');
    ASSERT_NE(selector(), nullptr);
    // D: from the drive box, as a user picks it: its root shows the disk's name first.
    HWND drives = scenario.findChild(selector(), 1004);
    ASSERT_NE(drives, nullptr);
    pickDrive(drives, 1); // [-d-]
    scenario.clearTrace();
    EXPECT_EQ(scenario.windowText(scenario.findChild(selector(), kFolderBox)), "d:\\");
    choose("MYDISK");
    expectStatus("MYDISK is a disk name!");
    expectIndexUntouched();
}

} // namespace
} // namespace vellory
