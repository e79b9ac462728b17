// The main window keeps its surface while another loop runs: a library dialog, the file
// selector, the listing window, the item viewer, a pop-up menu. Those loops dispatch its paint
// messages, and the window draws its surface on them (the dialogs' grey-text colour change
// makes every window repaint).
#include "shell_fixture.h"

#include "win/windows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vellory::testing {
namespace {

struct OpenCase {
    const char* name;
    int command;         // a menu or toolbar command; 0 for the character
    int character;       // a typed character when command is 0
    const char* caption; // the window that the command leaves open; nullptr: the pop-up menu
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

// The status line's pixels in screen coordinates, with the time panel's text area apart: the
// clock may have moved on while the command ran.
struct StatusStrip {
    std::vector<std::uint32_t> pixels;
    int whiteInClock = 0;
};

class PaintUnderLoops : public ShellTest, public ::testing::WithParamInterface<OpenCase> {
  protected:
    StatusStrip strip() const {
        const ShellState& s = shellState();
        const int top = s.clientTop + s.clientHeight - 29;
        const int bottom = s.clientTop + s.clientHeight;
        const int right = s.clientLeft + s.clientWidth;
        const RECT clock{right - 80 + 4, top + 4, right - 4, bottom - 4};
        StatusStrip out;
        for (int y = top; y < bottom; ++y) {
            for (int x = s.clientLeft; x < right; ++x) {
                const std::uint32_t p = scenario.pixel(x, y);
                const POINT at{x, y};
                if (PtInRect(&clock, at)) {
                    out.whiteInClock += p == 0xFFFFFF ? 1 : 0;
                    out.pixels.push_back(0);
                } else {
                    out.pixels.push_back(p);
                }
            }
        }
        return out;
    }

    HWND opened(const OpenCase& c) const { return c.caption ? window(c.caption) : popup(); }

    // Closes what the command opened: Esc, and No for a question that Esc does not answer.
    void closeAll() {
        for (int i = 0; i < 8; ++i) {
            bool open = false;
            for (HWND w : scenario.topWindows()) {
                open = open || (IsWindowVisible(w) && w != shellState().mainWindow);
            }
            if (!open) {
                return;
            }
            scenario.key(i % 2 ? 'N' : VK_ESCAPE);
            scenario.runFor(2500);
        }
    }
};

TEST_P(PaintUnderLoops, StatusLineKeepsItsPanels) {
    const OpenCase& c = GetParam();
    start([] { putWebItems(3); });
    const StatusStrip before = strip();
    ASSERT_EQ(before.whiteInClock, 0);
    if (c.command) {
        command(c.command);
    } else {
        character(c.character);
    }
    ASSERT_NE(opened(c), nullptr) << c.name;
    // Whatever asks for a paint meanwhile is drawn by the loop that runs.
    InvalidateRect(shellState().mainWindow, nullptr, TRUE);
    scenario.runUntilIdle();
    ASSERT_NE(opened(c), nullptr);
    const StatusStrip under = strip();
    EXPECT_EQ(under.whiteInClock, 0);
    const ShellState& s = shellState();
    RECT cover{};
    GetWindowRect(opened(c), &cover);
    int differ = 0;
    std::size_t i = 0;
    for (int y = s.clientTop + s.clientHeight - 29; y < s.clientTop + s.clientHeight; ++y) {
        for (int x = s.clientLeft; x < s.clientLeft + s.clientWidth; ++x, ++i) {
            const POINT at{x, y};
            if (!PtInRect(&cover, at) && under.pixels[i] != before.pixels[i]) {
                ++differ;
            }
        }
    }
    EXPECT_EQ(differ, 0) << "status line pixels changed under " << c.name;
    closeAll();
}

INSTANTIATE_TEST_SUITE_P(
    Loops, PaintUnderLoops,
    ::testing::Values(OpenCase{"FreeSpaceDriveChoice", 20, 0, "Free Space"},
                      OpenCase{"CopySelector", 21, 0, "Copy/Move File(s)"},
                      OpenCase{"KillSelector", 22, 0, "Kill File(s)"},
                      OpenCase{"DirectoryChange", 25, 0,
                               "Directory [Change - OK in NEW directory]"},
                      OpenCase{"ReadFileSelector", 1, 0, "Read [Web Sites]"},
                      OpenCase{"ListingWindow", 200, 0, "View Index for Internet Web Sites"},
                      OpenCase{"ItemNumberPrompt", 201, 0, "View Item [Web Sites]"},
                      OpenCase{"FindTextInput", 240, 0, "Find [Web Sites]"},
                      OpenCase{"UtilitiesPopup", 0, 'u', nullptr}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vellory::testing

namespace vellory::testing {
namespace {

// A status message holds the screen without taking messages; the main window is drawn over what
// a dialog that has just closed left on the screen before it holds.
class PaintBeforeHold : public ShellTest {};

TEST_F(PaintBeforeHold, ClosedDialogIsDrawnOverBeforeAMessageHolds) {
    start([] { putWebItems(3); });
    command(240); // Find on the Name
    ASSERT_NE(window("Find [Web Sites]"), nullptr);
    scenario.clearTrace();
    scenario.type("zzzz\n");
    ASSERT_EQ(window("Find [Web Sites]"), nullptr);
    const std::vector<std::string> trace = scenario.trace();
    std::size_t closed = trace.size(), message = trace.size();
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const std::string& line = trace[i];
        if (closed == trace.size() && line.find("destroyed") != std::string::npos &&
            line.find("\"Find [Web Sites]\"") != std::string::npos) {
            closed = i;
        }
        if (line.find("text: \"No matches found!\"") != std::string::npos) {
            message = i;
        }
    }
    ASSERT_LT(closed, message) << "no dialog closed before the message";
    bool surfaceDrawn = false;
    for (std::size_t i = closed; i < message; ++i) {
        surfaceDrawn =
            surfaceDrawn || trace[i].find("text: \"Sun, Jan 5/97\"") != std::string::npos;
    }
    EXPECT_TRUE(surfaceDrawn) << "the main window was not drawn between the dialog and the hold";
}

} // namespace
} // namespace vellory::testing

namespace vellory::testing {
namespace {

// A window brought to the top repaints all it uncovers, its children's parts included: the
// toolbar, a child of the main window, where another window lay over it.
class RaisedWindow : public ShellTest {};

TEST_F(RaisedWindow, RepaintsTheChildrenItUncovers) {
    start();
    const std::uint32_t toolbar = scenario.pixel(700, 56);
    HWND cover = CreateWindow("Static", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, 600, 30, 200, 60,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(cover, nullptr);
    scenario.runUntilIdle();
    ASSERT_EQ(scenario.pixel(700, 56), 0u);
    SetWindowPos(shellState().mainWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    scenario.runUntilIdle();
    EXPECT_EQ(scenario.pixel(700, 56), toolbar);
    DestroyWindow(cover);
}

// The program's own windows stay above the main window when that is clicked meanwhile, instead
// of hiding behind it with their loops still waiting for an answer.
TEST_F(RaisedWindow, AClickOnTheMainWindowLeavesTheListingAndTheFormAbove) {
    start([] { putWebItems(3); });
    for (auto [opener, caption] : {std::pair{200, "View Index for Internet Web Sites"},
                                   std::pair{12, "Vellory v3.0 - INPUT [Web Sites]"}}) {
        SCOPED_TRACE(caption);
        command(opener);
        HWND opened = window(caption);
        ASSERT_NE(opened, nullptr);
        scenario.click(100, 300);
        EXPECT_EQ(scenario.topWindows().front(), opened);
        RECT r{};
        GetWindowRect(opened, &r);
        scenario.click(r.left + 60, r.top + 10); // its caption, for the keys
        scenario.key(VK_ESCAPE);
        EXPECT_EQ(window(caption), nullptr);
    }
}

} // namespace
} // namespace vellory::testing
