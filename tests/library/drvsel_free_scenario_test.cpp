// The drive choice and the free-space report on the headless host: the grid's enabled
// letters, the default button, the ways out, and the messages of FREE.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/library_state.h"
#include "kernel/dosfs/faults.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace filedeck {
namespace {

using platform::Scenario;
using platform::ScenarioSetup;
using namespace filedeck::testing;

// Drives A, C and D: a floppy letter beside the fixed ones.
ScenarioSetup withDrivesACD() {
    const auto other = std::filesystem::temp_directory_path() / "filedeck-drvsel-other";
    std::filesystem::create_directories(other);
    ScenarioSetup setup;
    setup.drives = {"A=" + other.string(), "D=" + other.string()};
    return setup;
}

// A key, and time for the button it presses to show pressed.
void press(Scenario& s, int vk) {
    s.key(vk);
    s.runFor(500);
}

HWND driveDialog() {
    return FindWindow(DIALOG_CLASS, "Drive");
}

HWND letterButton(char letter) {
    return GetDlgItem(driveDialog(), letter + 36);
}

TEST(DriveChoice, OnlyTheDrivesThatExistedAtLoadAreEnabled) {
    Scenario s(withDrivesACD());
    ASSERT_TRUE(s.start([] { return static_cast<int>(DRVSEL("Drive", 1024, 100, 'C')); }))
        << s.startError();
    ASSERT_NE(driveDialog(), nullptr);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SCOPED_TRACE(letter);
        const bool exists = letter == 'A' || letter == 'C' || letter == 'D';
        EXPECT_EQ(IsWindowEnabled(letterButton(letter)) != FALSE, exists);
        EXPECT_EQ(s.windowText(letterButton(letter)), std::string("&") + letter);
    }
    EXPECT_EQ(GetFocus(), letterButton('C'));
    EXPECT_EQ(GetWindowLong(letterButton('C'), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(255, 255, 255));
    RECT r{};
    GetWindowRect(driveDialog(), &r);
    EXPECT_EQ(r.left, (1024 - 276) / 2);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 276);
    EXPECT_EQ(r.bottom - r.top, 312);
    EXPECT_EQ(s.traceMatching("tone").size(), 3u); // three beeps as it opens
    s.key(VK_ESCAPE);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(192, 192, 192));
}

// Every drive of the grid can be seen and clicked: F, M and T stand in its seventh column.
TEST(DriveChoice, TheWholeGridShowsInsideTheDialog) {
    Scenario s(withDrivesACD());
    ASSERT_TRUE(s.start([] { return static_cast<int>(DRVSEL("Drive", 1024, 100, 'C')); }))
        << s.startError();
    HWND dialog = driveDialog();
    ASSERT_NE(dialog, nullptr);
    RECT client{};
    GetClientRect(dialog, &client);
    auto inside = [&client, dialog](HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        POINT topLeft{r.left, r.top};
        POINT bottomRight{r.right, r.bottom};
        ScreenToClient(dialog, &topLeft);
        ScreenToClient(dialog, &bottomRight);
        return topLeft.x >= 0 && topLeft.y >= 0 && bottomRight.x <= client.right &&
               bottomRight.y <= client.bottom;
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        EXPECT_TRUE(inside(letterButton(letter))) << letter;
    }
    EXPECT_TRUE(inside(GetDlgItem(dialog, IDCANCEL))) << "Cancel";
    // The margin right of the seventh column is that left of the first.
    RECT g{};
    GetWindowRect(letterButton('G'), &g);
    RECT m{};
    GetWindowRect(letterButton('M'), &m);
    POINT first{g.left, g.top};
    POINT last{m.right, m.top};
    ScreenToClient(dialog, &first);
    ScreenToClient(dialog, &last);
    EXPECT_EQ(client.right - last.x, first.x);
    s.key(VK_ESCAPE);
    ASSERT_TRUE(s.ended());
}

struct DriveWay {
    const char* name;
    void (*act)(Scenario&);
    int result;
};

void PrintTo(const DriveWay& w, std::ostream* os) {
    *os << w.name;
}

const DriveWay driveWays[] = {
    {"KeyD", [](Scenario& s) { s.key('D'); }, 'D'},
    {"KeyA", [](Scenario& s) { s.key('A'); }, 'A'},
    {"EnterOnTheFocusedDefault", [](Scenario& s) { s.key(VK_RETURN); }, 'C'},
    {"ClickOnD", [](Scenario& s) { clickOn(s, letterButton('D')); }, 'D'},
    {"AltMnemonicD", [](Scenario& s) { s.alt('D'); }, 'D'},
    {"Esc", [](Scenario& s) { s.key(VK_ESCAPE); }, -1},
    {"AltC", [](Scenario& s) { s.alt('C'); }, -1},
    {"AltF4", [](Scenario& s) { s.alt(VK_F4); }, -1},
    {"CancelButton", [](Scenario& s) { clickOn(s, GetDlgItem(driveDialog(), IDCANCEL)); }, -1},
    {"RightButton", [](Scenario& s) { s.rightClick(500, 700); }, -1},
};

class DriveChoiceWay : public ::testing::TestWithParam<DriveWay> {};

TEST_P(DriveChoiceWay, EndsWithItsLetterOrCancelled) {
    Scenario s(withDrivesACD());
    ASSERT_TRUE(s.start([] { return static_cast<int>(DRVSEL("Drive", 1024, 100, 'C')); }))
        << s.startError();
    GetParam().act(s);
    s.runFor(1000);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), GetParam().result);
    EXPECT_EQ(driveDialog(), nullptr);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(192, 192, 192));
}

INSTANTIATE_TEST_SUITE_P(Ways, DriveChoiceWay, ::testing::ValuesIn(driveWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DriveChoice, ALetterWithoutADriveDoesNothing) {
    Scenario s(withDrivesACD());
    ASSERT_TRUE(s.start([] { return static_cast<int>(DRVSEL("Drive", 1024, 100, 'C')); }))
        << s.startError();
    press(s, 'Q');
    press(s, 'B');
    s.runFor(500);
    ASSERT_FALSE(s.ended());
    EXPECT_NE(driveDialog(), nullptr);
    press(s, 'D');
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), 'D');
}

TEST(DriveChoice, LeavesTheTitleAsItWas) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        libraryState().currentTitle = "Before";
        return static_cast<int>(DRVSEL("Drive", 1024, 100, 'C'));
    })) << s.startError();
    press(s, 'C');
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(libraryState().currentTitle, "Before");
}

// FREE with the drive chosen by a key; returns the text of the box it ended with.
std::string freeSpaceBox(Scenario& s) {
    const auto boxes = s.traceMatching("msgbox: ");
    return boxes.empty() ? std::string() : boxes.back();
}

int freeOfStartDrive() {
    return static_cast<int>(FREE(1024, 100, 'C'));
}

struct FreeCase {
    const char* name;
    std::uint64_t freeBytes;
    const char* message;
};

void PrintTo(const FreeCase& c, std::ostream* os) {
    *os << c.name;
}

const FreeCase freeCases[] = {
    {"TwoMillionBytes", 2000000, "\"Drive C: 1953K (2000000 bytes)\""},
    {"Nothing", 0, "\"Drive C: 0K (0 bytes)\""},
    {"EightyGigabytes", 80ULL * 1000 * 1000 * 1000, "\"Drive C: 76293M (80000000000 bytes)\""},
};

class FreeSpace : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeSpace, ReportsTheDrivesFreeBytes) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        platform::dosfs::injectFreeSpace('C', GetParam().freeBytes);
        return freeOfStartDrive();
    })) << s.startError();
    ASSERT_NE(FindWindow(DIALOG_CLASS, "Free Space"), nullptr);
    press(s, 'C');
    ASSERT_FALSE(s.ended());
    press(s, VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), 0);
    const std::string box = freeSpaceBox(s);
    EXPECT_NE(box.find(GetParam().message), std::string::npos) << box;
    EXPECT_NE(box.find("caption \"Free Space\" style 64"), std::string::npos) << box;
    EXPECT_EQ(s.traceMatching("msgbox: ").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Drives, FreeSpace, ::testing::ValuesIn(freeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreeSpaceChoice, CancellingTheDriveChoiceSaysNoDriveChosen) {
    Scenario s;
    ASSERT_TRUE(s.start(&freeOfStartDrive)) << s.startError();
    s.clearTrace();
    press(s, VK_ESCAPE);
    ASSERT_FALSE(s.ended());
    EXPECT_FALSE(s.traceMatching("beep 0").empty());
    press(s, VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_NE(freeSpaceBox(s).find("\"No Drive chosen!\" caption \"Free Space\""),
              std::string::npos);
}

TEST(FreeSpaceChoice, DriveAAlwaysAsksForADiskFirst) {
    Scenario s(withDrivesACD());
    ASSERT_TRUE(s.start([] {
        platform::dosfs::injectFreeSpace('A', 1457664);
        return freeOfStartDrive();
    })) << s.startError();
    press(s, 'A');
    ASSERT_FALSE(s.ended());
    press(s, VK_RETURN); // OK: the disk is in
    press(s, VK_RETURN);
    ASSERT_TRUE(s.ended());
    const auto boxes = s.traceMatching("msgbox: ");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("\"Insert a disk in Drive A!\" caption \"Free Space\" style 33"),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[1].find("\"Drive A: 1423K (1457664 bytes)\""), std::string::npos) << boxes[1];
}

TEST(FreeSpaceChoice, CancelAtTheDiskQuestionSaysAborted) {
    Scenario s(withDrivesACD());
    ASSERT_TRUE(s.start(&freeOfStartDrive)) << s.startError();
    press(s, 'A');
    press(s, VK_ESCAPE);
    press(s, VK_RETURN);
    ASSERT_TRUE(s.ended());
    const auto boxes = s.traceMatching("msgbox: ");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("answer 2"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("\"Aborted!\""), std::string::npos) << boxes[1];
}

} // namespace
} // namespace filedeck
