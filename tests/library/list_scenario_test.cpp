// LIST on the headless host: what the viewer draws (the trace's texts in its colour), how
// keys, scroll bars and a larger window move it, the ways out, and the missing-file box.
#include "filedeck3/exports.h"
#include "frame/library_state.h"
#include "frame/plain_window.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace filedeck {
namespace {

using platform::Scenario;
using namespace filedeck::testing;

constexpr COLORREF YELLOW = RGB(255, 255, 0);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr DWORD VIEWER_FRAME = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL;

std::string numbered(int i) {
    std::string n = std::to_string(i);
    return "Line " + std::string(3 - std::min<std::size_t>(n.size(), 3), '0') + n;
}

void writeFile(const Scenario& s, const std::string& name, const std::string& bytes) {
    std::ofstream(s.folder() / name, std::ios::binary) << bytes;
}

std::string numberedLines(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += numbered(i) + "\r\n";
    }
    return bytes;
}

// The outer height of a viewer whose client area holds exactly `lines` lines.
int heightFor(int lines) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, libraryState().normalFont);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    RECT r{0, 0, 400, lines * (tm.tmHeight + tm.tmExternalLeading)};
    AdjustWindowRect(&r, VIEWER_FRAME, FALSE);
    return r.bottom - r.top + GetSystemMetrics(SM_CYHSCROLL);
}

// The quoted text of a trace line.
std::string quoted(const std::string& line) {
    const auto open = line.find('"');
    const auto close = line.find("\" at ", open + 1);
    return line.substr(open + 1, close - open - 1);
}

struct Drawn {
    std::string text;
    int top;
};

// What the viewer drew since the trace was cleared, in the order drawn.
std::vector<Drawn> drawnLines(const Scenario& s) {
    std::vector<Drawn> texts;
    for (const std::string& line : s.traceMatching("color #FFFF00 font \"courier new\"")) {
        const auto comma = line.find(',', line.find("\" at "));
        texts.push_back({quoted(line), std::stoi(line.substr(comma + 1))});
    }
    return texts;
}

std::vector<std::string> drawn(const Scenario& s) {
    std::vector<std::string> texts;
    for (const Drawn& d : drawnLines(s)) {
        texts.push_back(d.text);
    }
    return texts;
}

// The line numbers of the last page drawn: a page starts again at the top of the window.
std::vector<std::string> lastPage(const Scenario& s) {
    std::vector<std::string> page;
    int previousTop = 0;
    for (const Drawn& d : drawnLines(s)) {
        if (page.empty() || d.top <= previousTop) {
            page.clear();
        }
        page.push_back(d.text.substr(0, 8));
        previousTop = d.top;
    }
    return page;
}

std::vector<std::string> numbersFrom(int first, int last) {
    std::vector<std::string> n;
    for (int i = first; i <= last; ++i) {
        n.push_back(numbered(i));
    }
    return n;
}

HWND viewer() {
    return plainWindow(LIST_WINDOW);
}

// LIST of a file in C:\ with the program's colours; the entry ends when LIST returns, with
// 1 when a character was left behind for the program.
bool startViewer(Scenario& s, const std::string& name, int height, int maxLines = 5001) {
    return s.start([=] {
        LIST(100, 0, 400, height == 0 ? heightFor(40) : height, YELLOW, BLACK,
             ("C:\\" + name).c_str(), maxLines);
        MSG left{};
        return PeekMessage(&left, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE) ? 1 : 0;
    });
}

// The viewer has gone and the entry has looked at the queue once more.
void expectEnded(Scenario& s) {
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), 0) << "a character was left for the program";
}

TEST(List, HundredLinesInAFortyLineWindow) {
    Scenario s;
    writeFile(s, "HUNDRED.TXT", numberedLines(100));
    ASSERT_TRUE(startViewer(s, "HUNDRED.TXT", 0)) << s.startError();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(s.windowText(viewer()), "C:\\HUNDRED.TXT");
    EXPECT_EQ(lastPage(s), numbersFrom(1, 40));

    s.clearTrace();
    s.key(VK_END);
    EXPECT_EQ(lastPage(s), numbersFrom(61, 100));
    EXPECT_EQ(GetScrollPos(viewer(), SB_VERT), 61);

    s.clearTrace();
    s.key(VK_HOME);
    EXPECT_EQ(lastPage(s), numbersFrom(1, 40));

    s.clearTrace();
    s.key(VK_NEXT);
    EXPECT_EQ(lastPage(s), numbersFrom(40, 79)); // one line of overlap
    s.key(VK_ESCAPE);
    expectEnded(s);
}

TEST(List, AShortFileStaysAtItsTopLine) {
    Scenario s;
    writeFile(s, "SHORT.TXT", numberedLines(10));
    ASSERT_TRUE(startViewer(s, "SHORT.TXT", 0)) << s.startError();
    for (int key : {VK_END, VK_NEXT, VK_DOWN}) {
        s.clearTrace();
        s.key(key);
        EXPECT_EQ(lastPage(s), numbersFrom(1, 10)) << key;
    }
    s.key(VK_ESCAPE);
    expectEnded(s);
}

TEST(List, RightArrowStopsAtColumn80) {
    Scenario s;
    std::string line;
    for (int i = 0; i < 300; ++i) {
        line += static_cast<char>('0' + i % 10);
    }
    writeFile(s, "WIDE.TXT", line + "\r\n");
    ASSERT_TRUE(startViewer(s, "WIDE.TXT", 0)) << s.startError();
    for (int i = 0; i < 100; ++i) {
        s.key(VK_RIGHT);
    }
    s.clearTrace();
    s.key(VK_RIGHT);
    const auto texts = drawn(s);
    ASSERT_FALSE(texts.empty());
    RECT client{};
    GetClientRect(viewer(), &client);
    const std::size_t columns = static_cast<std::size_t>(client.right / 7);
    // Columns 80 to 80 + columns - 1, and nothing beyond.
    EXPECT_EQ(texts.back(), line.substr(79, columns));
    EXPECT_EQ(GetScrollPos(viewer(), SB_HORZ), 80);
    s.clearTrace();
    s.key(VK_LEFT);
    EXPECT_EQ(drawn(s).back(), line.substr(78, columns));
    s.key(VK_ESCAPE);
    expectEnded(s);
}

TEST(List, ALargerWindowDrawsNoMoreLinesThanFittedAtTheStart) {
    Scenario s;
    writeFile(s, "HUNDRED.TXT", numberedLines(100));
    ASSERT_TRUE(startViewer(s, "HUNDRED.TXT", heightFor(10))) << s.startError();
    EXPECT_EQ(lastPage(s), numbersFrom(1, 10));
    s.clearTrace();
    // The maximise box: the window fills the screen and paints again.
    s.alt(VK_SPACE);
    s.type("x");
    RECT r{};
    GetWindowRect(viewer(), &r);
    ASSERT_GT(r.bottom - r.top, heightFor(10)) << "the window did not grow";
    EXPECT_EQ(lastPage(s), numbersFrom(1, 10));
    s.clearTrace();
    s.key(VK_END);
    EXPECT_EQ(lastPage(s), numbersFrom(91, 100));
    s.key(VK_ESCAPE);
    expectEnded(s);
}

TEST(List, TheScrollBarsMoveThePage) {
    Scenario s;
    writeFile(s, "HUNDRED.TXT", numberedLines(100));
    ASSERT_TRUE(startViewer(s, "HUNDRED.TXT", 0)) << s.startError();
    RECT client{};
    GetClientRect(viewer(), &client);
    POINT corner{client.right, client.bottom};
    ClientToScreen(viewer(), &corner);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // The down arrow at the foot of the vertical bar: one line.
    s.clearTrace();
    s.click(corner.x + bar / 2, corner.y - bar / 2);
    EXPECT_EQ(lastPage(s), numbersFrom(2, 41));
    // Below the thumb: one page less a line.
    s.clearTrace();
    s.click(corner.x + bar / 2, corner.y - 3 * bar);
    EXPECT_EQ(lastPage(s), numbersFrom(41, 80));
    EXPECT_EQ(GetScrollPos(viewer(), SB_VERT), 41);
    // The right arrow of the horizontal bar: one column.
    s.clearTrace();
    s.click(corner.x - bar / 2, corner.y + bar / 2);
    EXPECT_EQ(GetScrollPos(viewer(), SB_HORZ), 2);
    ASSERT_FALSE(drawn(s).empty());
    EXPECT_EQ(drawn(s).back().substr(0, 7), "ine 080");
    s.key(VK_ESCAPE);
    expectEnded(s);
}

TEST(List, EndReachesTheLastLineRead) {
    Scenario s;
    writeFile(s, "LONG.TXT", numberedLines(50));
    ASSERT_TRUE(startViewer(s, "LONG.TXT", heightFor(5), 19)) << s.startError();
    EXPECT_EQ(lastPage(s), numbersFrom(1, 5));
    s.clearTrace();
    s.key(VK_END);
    EXPECT_EQ(lastPage(s), numbersFrom(16, 20)); // maximum lines + 1 are read
    s.key(VK_ESCAPE);
    expectEnded(s);
}

TEST(List, ALineHoldingANulIsDrawnWholeOverTheLineBefore) {
    // A NUL cannot go through a text call: it shows as a blank, and what follows it, with the
    // blanks to the width, still paints over the screen line.
    Scenario s;
    writeFile(s, "ZERO.BIN",
              numbered(1) + "\r\n" + std::string(1, '\0') + "after\r\n" + numberedLines(60));
    ASSERT_TRUE(startViewer(s, "ZERO.BIN", 0)) << s.startError();
    const std::string first = drawn(s).front();
    s.clearTrace();
    s.key(VK_DOWN);
    const std::vector<Drawn> page = drawnLines(s);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front().text, " after" + std::string(first.size() - 6, ' '));
    s.key(VK_ESCAPE);
    expectEnded(s);
}

TEST(List, AnEmptyFileOpensTheWindowWithNothingDrawn) {
    Scenario s;
    writeFile(s, "EMPTY.TXT", "");
    ASSERT_TRUE(startViewer(s, "EMPTY.TXT", 0)) << s.startError();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(drawn(s).empty());
    RECT client{};
    GetClientRect(viewer(), &client);
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(viewer(), &middle);
    EXPECT_EQ(s.pixel(middle.x, middle.y), 0u); // the black background
    s.key(VK_END);
    EXPECT_TRUE(drawn(s).empty());
    s.key(VK_ESCAPE);
    expectEnded(s);
}

TEST(List, OtherKeysBeepAndMoveNothing) {
    Scenario s;
    writeFile(s, "HUNDRED.TXT", numberedLines(100));
    ASSERT_TRUE(startViewer(s, "HUNDRED.TXT", 0)) << s.startError();
    s.clearTrace();
    for (int key : {VK_RETURN, static_cast<int>('A'), VK_F1}) {
        s.key(key);
    }
    EXPECT_EQ(s.traceMatching("beep 0").size(), 3u);
    EXPECT_TRUE(drawn(s).empty());
    ASSERT_FALSE(s.ended());
    s.key(VK_ESCAPE);
    expectEnded(s);
}

enum class Way { Esc, RightButton, AltF4, CloseBox };

struct LeaveCase {
    const char* name;
    Way way;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

const LeaveCase leaveCases[] = {{"Esc", Way::Esc},
                                {"RightButton", Way::RightButton},
                                {"AltF4", Way::AltF4},
                                {"CloseBox", Way::CloseBox}};

class ListLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(ListLeave, EndsTheViewer) {
    Scenario s;
    writeFile(s, "HUNDRED.TXT", numberedLines(100));
    ASSERT_TRUE(startViewer(s, "HUNDRED.TXT", 0)) << s.startError();
    HWND window = viewer();
    ASSERT_NE(window, nullptr);
    RECT r{};
    GetWindowRect(window, &r);
    switch (GetParam().way) {
    case Way::Esc:
        s.key(VK_ESCAPE);
        break;
    case Way::RightButton:
        s.rightClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        break;
    case Way::AltF4:
        s.alt(VK_F4);
        break;
    case Way::CloseBox: {
        const int frame = GetSystemMetrics(SM_CXFRAME);
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        s.click(r.right - frame - caption / 2, r.top + frame + caption / 2);
        break;
    }
    }
    expectEnded(s);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(viewer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, ListLeave, ::testing::ValuesIn(leaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(List, EscTypedIntoTheProgramsWindowLeavesNoCharacterForIt) {
    // The user clicked the program's window beside the viewer: the key goes there, and its
    // character would be taken as the program's Quit once the viewer has gone.
    Scenario s;
    writeFile(s, "HUNDRED.TXT", numberedLines(100));
    ASSERT_TRUE(s.start([] {
        WNDCLASS program{};
        program.lpfnWndProc = DefWindowProc;
        program.hInstance = GetModuleHandle(nullptr);
        program.lpszClassName = "ProgramWindow";
        RegisterClass(&program);
        CreateWindow("ProgramWindow", "Program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 300,
                     nullptr, nullptr, program.hInstance, nullptr);
        LIST(100, 0, 400, heightFor(40), YELLOW, BLACK, "C:\\HUNDRED.TXT", 5001);
        MSG left{};
        return PeekMessage(&left, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE) ? 1 : 0;
    })) << s.startError();
    HWND window = viewer();
    ASSERT_NE(window, nullptr);
    s.click(50, 150);
    ASSERT_EQ(GetActiveWindow(), FindWindow("ProgramWindow", "Program"));
    s.key(VK_ESCAPE);
    expectEnded(s);
    EXPECT_FALSE(IsWindow(window));
}

TEST(List, HiddenAndReadOnlyFilesAreShown) {
    Scenario s;
    writeFile(s, ".hidden", "secret line\n");
    writeFile(s, "LOCKED.TXT", "locked line\n");
    std::filesystem::permissions(s.folder() / "LOCKED.TXT", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    ASSERT_TRUE(s.start([] {
        LIST(0, 0, 400, 300, YELLOW, BLACK, "C:\\.hidden", 10);
        LIST(0, 0, 400, 300, YELLOW, BLACK, "C:\\LOCKED.TXT", 10);
        return 0;
    })) << s.startError();
    ASSERT_FALSE(drawn(s).empty());
    EXPECT_EQ(drawn(s).front().substr(0, 11), "secret line");
    s.key(VK_ESCAPE);
    ASSERT_FALSE(drawn(s).empty());
    EXPECT_EQ(drawn(s).back().substr(0, 11), "locked line");
    s.key(VK_ESCAPE);
    expectEnded(s);
}

struct MissingCase {
    const char* name;
    const char* path;
    const char* title; // left by an earlier operation
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

const MissingCase missingCases[] = {
    {"NoSuchFile", "C:\\NOPE.TXT", "Load ASCII"},
    {"NoTitleYet", "C:\\NOPE.TXT", ""},
    {"AFolder", "C:\\DATA", "Load ASCII"},
    {"APattern", "C:\\*.*", "Load ASCII"},
};

class ListMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(ListMissing, TellsWithTheTitleLeftByTheLastOperation) {
    const MissingCase& c = GetParam();
    Scenario s;
    std::filesystem::create_directory(s.folder() / "DATA");
    writeFile(s, "OTHER.TXT", "x\n");
    ASSERT_TRUE(s.start([&] {
        libraryState().currentTitle = c.title;
        LIST(0, 0, 400, 300, YELLOW, BLACK, c.path, 10);
        return 0;
    })) << s.startError();
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(s.traceMatching("beep 0").size(), 1u);
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    // The trace doubles the backslashes of a text.
    std::string path = c.path;
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2)) {
        path.insert(at, 1, '\\');
    }
    const std::string text = "\"Can NOT find " + path + "!\"";
    EXPECT_TRUE(
        anyTraceLine(s, {"msgbox: ", text, std::string("caption \"") + c.title + "\"", "style 64"}))
        << text;
    EXPECT_EQ(libraryState().currentTitle, c.title);
}

INSTANTIATE_TEST_SUITE_P(Names, ListMissing, ::testing::ValuesIn(missingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(List, TheViewerIsWindowOneWithBothBarsAndASizingFrame) {
    Scenario s;
    writeFile(s, "HUNDRED.TXT", numberedLines(100));
    ASSERT_TRUE(startViewer(s, "HUNDRED.TXT", 0)) << s.startError();
    HWND window = viewer();
    ASSERT_NE(window, nullptr);
    const auto style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    EXPECT_EQ(style & VIEWER_FRAME, VIEWER_FRAME);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 400);
    int low = 0;
    int high = 0;
    GetScrollRange(window, SB_VERT, &low, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 99);
    GetScrollRange(window, SB_HORZ, &low, &high);
    EXPECT_EQ(high, 80);
    // Yellow text on black, in the library's fixed-pitch font.
    EXPECT_TRUE(anyTraceLine(s, {"\"Line 001", "color #FFFF00", "\"courier new\" -13 400"}));
    const std::filesystem::path picture = ::testing::TempDir() + "list_viewer.png";
    EXPECT_TRUE(s.screenshot(picture));
    std::cout << "screenshot: " << picture.string() << "\n";
    s.key(VK_ESCAPE);
    expectEnded(s);
}

} // namespace
} // namespace filedeck
