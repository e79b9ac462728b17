// Quitting: the questions, No, the right mouse button, and the orderly end.
#include "shell_fixture.h"

#include "frame/library_state.h"
#include "shell/main_window.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellory {
namespace {

using testing::ShellTest;

struct QuestionCase {
    const char* name;
    bool webModified;
    bool emailModified;
    const char* question;
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitQuestion : public ShellTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuitQuestion, AsksAboutTheFirstUnsavedIndexThenQuitsOnYes) {
    const QuestionCase& c = GetParam();
    start([&c] {
        indexStore().setModified(IndexKind::WebSites, c.webModified);
        indexStore().setModified(IndexKind::EmailAddresses, c.emailModified);
    });
    character('q');
    ASSERT_FALSE(scenario.ended());
    EXPECT_FALSE(lines("ding").empty());
    scenario.type("y");
    ASSERT_TRUE(scenario.ended());
    const auto boxes = answeredBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(std::string("\"") + c.question + "\" caption \"Vellory v3.0\""),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("style 36 answer 6"), std::string::npos) << boxes[0];
}

INSTANTIATE_TEST_SUITE_P(
    Questions, QuitQuestion,
    ::testing::Values(QuestionCase{"BothModified", true, true,
                                   "DATA modified in WEB INDEX & NOT saved! Are you sure?"},
                      QuestionCase{"WebModified", true, false,
                                   "DATA modified in WEB INDEX & NOT saved! Are you sure?"},
                      QuestionCase{"EmailModified", false, true,
                                   "DATA modified in E_MAIL INDEX & NOT saved! Are you sure?"},
                      QuestionCase{"NothingModified", false, false, "Quit! Are you sure?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, NoFlashesTheCaptionTenTimesAndGoesOn) {
    start();
    const RECT caption = [] {
        RECT r{};
        GetWindowRect(shellState().mainWindow, &r);
        return r;
    }();
    const int x = caption.left + 200;
    const int y = caption.top + 10;
    const std::uint32_t before = scenario.pixel(x, y);
    character('q');
    const std::uint64_t asked = scenario.now();
    scenario.type("n");
    EXPECT_FALSE(scenario.ended());
    EXPECT_GE(scenario.now() - asked, 10u * 55u);
    EXPECT_EQ(scenario.pixel(x, y), before);
    // The loop goes on.
    character('z');
    EXPECT_FALSE(lines("\"Size - No WEB data in Memory!\"").empty());
}

TEST_F(ShellTest, RightButtonQuitsAtOnceWithoutUnsavedData) {
    start();
    scenario.rightClick(500, 300);
    EXPECT_TRUE(scenario.ended());
    EXPECT_TRUE(answeredBoxes().empty());
    EXPECT_FALSE(lines("ding").empty());
}

TEST_F(ShellTest, RightButtonAsksWhenDataAreUnsaved) {
    start([] { indexStore().setModified(IndexKind::EmailAddresses, true); });
    scenario.rightClick(500, 300);
    ASSERT_FALSE(scenario.ended());
    scenario.type("n");
    EXPECT_FALSE(scenario.ended());
    const auto boxes = answeredBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("DATA modified in E_MAIL INDEX"), std::string::npos) << boxes[0];
}

// The way out frees the program's things, restores the start folder, and the process end
// runs the library's WEP.
TEST_F(ShellTest, EndRestoresTheStartFolderAndRunsTheLibrarysWep) {
    std::filesystem::create_directory(scenario.folder() / "moved");
    // The quit's ding is looked for in the folder that is current then.
    std::filesystem::copy_file(VELLORY_DING_WAV, scenario.folder() / "moved" / "ding.wav");
    start([] { dos::setCurrentFolder("C:\\MOVED"); });
    ASSERT_EQ(dos::currentFolder().value_or(""), "C:\\MOVED");
    ASSERT_NE(filedeck::libraryState().normalFont, nullptr);
    command(8);
    scenario.type("y");
    ASSERT_TRUE(scenario.ended());
    EXPECT_EQ(scenario.exitCode(), 0);
    EXPECT_EQ(dos::currentFolder().value_or(""), "C:\\");
    EXPECT_EQ(dos::currentDrive(), 'C');
    EXPECT_EQ(filedeck::libraryState().normalFont, nullptr);
    EXPECT_EQ(filedeck::libraryState().boldFont, nullptr);
    const auto destroyed = lines("destroyed");
    bool mainWindowClosed = false;
    for (const std::string& line : destroyed) {
        mainWindowClosed |= line.find(kMainWindowClass) != std::string::npos;
    }
    EXPECT_TRUE(mainWindowClosed);
    const ShellState& s = shellState();
    EXPECT_EQ(s.fonts.messageFont, nullptr);
    EXPECT_EQ(s.fonts.clockFont, nullptr);
    EXPECT_EQ(s.fonts.tipFont, nullptr);
    EXPECT_EQ(s.fonts.printFont, nullptr);
    EXPECT_EQ(s.menu, nullptr);
    EXPECT_EQ(s.bitmaps.toolbarStrip, nullptr);
    EXPECT_EQ(s.icons.program, nullptr);
}

struct CloseCase {
    const char* name;
    void (*act)(platform::Scenario&);
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseRequest : public ShellTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequest, AsksBeforeQuitting) {
    start();
    GetParam().act(scenario);
    ASSERT_FALSE(scenario.ended());
    EXPECT_NE(FindWindow("#32770", "Vellory v3.0"), nullptr);
    scenario.type("y");
    EXPECT_TRUE(scenario.ended());
    const auto boxes = answeredBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"Quit! Are you sure?\""), std::string::npos) << boxes[0];
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseRequest,
    ::testing::Values(CloseCase{"CloseBox", [](platform::Scenario& s) { s.closeRequest(); }},
                      CloseCase{"AltF4", [](platform::Scenario& s) { s.alt(VK_F4); }},
                      CloseCase{"SystemMenuGoodbye",
                                [](platform::Scenario& s) {
                                    PostMessage(shellState().mainWindow, WM_SYSCOMMAND, SC_CLOSE,
                                                0);
                                    s.runUntilIdle();
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The main window stays usable while a library message box is open (the box has no owner), so
// its close box can be clicked then: the request waits for the box and is answered after it.
TEST_F(ShellTest, ACloseBoxClickMadeUnderALibraryMessageBoxAsksAfterIt) {
    start();
    command(20);
    ASSERT_NE(window("Free Space"), nullptr);
    scenario.key(VK_ESCAPE);
    HWND box = FindWindow("#32770", "Free Space");
    ASSERT_NE(box, nullptr) << "no \"No Drive chosen!\" box";
    RECT r{};
    GetWindowRect(shellState().mainWindow, &r);
    const int x = r.right - GetSystemMetrics(SM_CXFIXEDFRAME) - 10;
    const int y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + 8;
    ASSERT_EQ(SendMessage(shellState().mainWindow, WM_NCHITTEST, 0, MAKELPARAM(x, y)), HTCLOSE);
    scenario.click(x, y);
    ASSERT_FALSE(scenario.ended());
    ASSERT_TRUE(IsWindow(box)) << "the click answered the library's box";
    scenario.alt(VK_TAB); // the box went behind the main window
    scenario.key(VK_RETURN);
    ASSERT_FALSE(IsWindow(box));
    HWND question = FindWindow("#32770", "Vellory v3.0");
    ASSERT_NE(question, nullptr) << "the close request was lost";
    scenario.type("y");
    EXPECT_TRUE(scenario.ended());
    const auto boxes = answeredBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("\"No Drive chosen!\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("\"Quit! Are you sure?\""), std::string::npos) << boxes[1];
}

} // namespace
} // namespace vellory
