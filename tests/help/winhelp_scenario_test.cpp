// WinHelp on the headless host: a program calls it, runs its own loop, and the viewer lives
// on beside it. What the viewer shows is read from the text trace.
#include "platform/scenario.h"
#include "win/windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::ModShift;
using platform::Scenario;

namespace {

// The viewer's window class and the control identifiers of its children.
constexpr const char* viewerClass = "MS_WINHELP";
// These numbers must match the identifiers the viewer gives its children, because findChild looks
// a child up by them.
constexpr int topicView = 100;
constexpr int contentsButton = 101;
constexpr int indexButton = 102;
constexpr int backButton = 103;
constexpr int exitButton = 104;

// The link text "Second topic" and the title "Second Topic" differ in one capital, so an exact
// search of the trace tells the link from the heading of the page it opens. Only the third topic
// carries a context number, 42.
constexpr const char* sampleFile = "#title Sample\r\n"
                                   "#topic main Sample Contents\r\n"
                                   "Welcome to the sample.\r\n"
                                   "- {Second topic|second}\r\n"
                                   "- {Third topic|third}\r\n"
                                   "#topic second Second Topic\r\n"
                                   "This is the second page.\r\n"
                                   "#topic third Third Topic\r\n"
                                   "#context 42\r\n"
                                   "Third page text.\r\n";

// The calls the program makes: the first at start, the others when the test asks.
struct Script {
    // The index of a step is the wParam of the WM_USER message that runs it; step 0 is run before
    // the loop.
    std::vector<std::function<BOOL()>> steps;
    // Gets one value per step that has returned; a step still waiting in a message box has added
    // nothing yet.
    std::vector<BOOL> results;
    // Set by the program once its window exists, so runStep can post to it only after the start.
    HWND host = nullptr;
};
// One object is shared by the test and hostProc, which has no parameter for it. It outlives each
// test, so both fixtures empty it in SetUp.
Script& script() {
    static Script s;
    return s;
}

LRESULT hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // With two steps, a wParam of 0 or 1 runs one, while 2 fails the bound and goes on to
    // DefWindowProc.
    if (msg == WM_USER && wParam < script().steps.size()) {
        script().results.push_back(script().steps[wParam]());
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A program with a plain loop that dispatches every message, as the program's main loop does.
std::function<int()> helpProgram(std::vector<std::function<BOOL()>> steps) {
    return [steps] {
        // The steps are stored before the window exists, so hostProc can index them from its first
        // message on.
        script().steps = steps;
        WNDCLASS wc{};
        wc.lpfnWndProc = hostProc;
        wc.lpszClassName = "HelpTestHost";
        RegisterClass(&wc);
        script().host = CreateWindow("HelpTestHost", "Host", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr, nullptr, nullptr);
        // Step 0 is called directly, before any message of the loop is taken. The list must not be
        // empty, as front() of an empty vector is undefined.
        script().results.push_back(steps.front()());
        MSG msg{};
        for (;;) {
            // PeekMessage does not wait: on an empty queue it returns zero and the loop spins.
            // Unlike GetMessage it returns nonzero for WM_QUIT, so the loop has to test for that
            // message itself.
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                continue;
            }
            if (msg.message == WM_QUIT) {
                return static_cast<int>(msg.wParam);
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    };
}

void runStep(Scenario& s, std::size_t step) {
    // PostMessage only queues the request; the step runs when runUntilIdle lets the program take
    // it. Afterwards the step is done, or it waits for input in a message box.
    PostMessage(script().host, WM_USER, step, 0);
    s.runUntilIdle();
}

void writeFile(const Scenario& s, const char* name, const std::string& bytes) {
    // Binary mode keeps the line ends and raw bytes as given. The stream closes on return, so the
    // file is complete before the program looks for it.
    std::ofstream out(s.folder() / name, std::ios::binary);
    out << bytes;
}

std::function<BOOL()> call(const char* file, UINT command, std::uintptr_t data = 0) {
    // The closure copies the pointers, not the text behind them, so a file name or keyword must
    // live until the step has run, as string literals do.
    return [=] { return WinHelp(nullptr, file, command, data); };
}

struct Drawn {
    RECT at{};
    std::string colour; // "#RRGGBB"
    int weight = 0;
};

// The last drawing of exactly this text, from the text trace.
std::optional<Drawn> drawn(const Scenario& s, const std::string& text) {
    // The quotes belong to the searched head, so "sample." does not match the line that draws
    // "Welcome to the sample.".
    std::string head = "text: \"" + text + "\" at ";
    std::optional<Drawn> found;
    for (const auto& line : s.trace()) {
        // A backward search from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind(head, 0) != 0) {
            continue;
        }
        Drawn d;
        char colour[8] = {};
        char rest[64] = {};
        // The widths 6 and 63 leave room for the ending zero in both buffers. The format consumes
        // the # itself, so it is put back below. A line that does not yield six values is passed
        // over.
        if (std::sscanf(line.c_str() + head.size(), "%d,%d-%d,%d color #%6s font %63[^\n]",
                        &d.at.left, &d.at.top, &d.at.right, &d.at.bottom, colour, rest) == 6) {
            d.colour = std::string("#") + colour;
            // The weight is the last word of the font part, so blanks in a font name do no harm: a
            // part ending in " 700" gives 700, which is FW_BOLD.
            auto lastBlank = std::string(rest).rfind(' ');
            d.weight = std::atoi(rest + lastBlank + 1);
            found = d;
        }
    }
    return found;
}

// Clicks the middle of a text drawn last time; the trace then holds only what follows.
void clickText(Scenario& s, const std::string& text) {
    // The result is a copy, so the position survives the clearing of the trace. The text must
    // still be in the trace when this is called.
    auto d = drawn(s, text);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(d) << text << " is not drawn";
    s.clearTrace();
    s.click((d->at.left + d->at.right) / 2, (d->at.top + d->at.bottom) / 2);
}

std::vector<HWND> windowsOfClass(const Scenario& s, const std::string& cls) {
    std::vector<HWND> found;
    for (HWND w : s.topWindows()) {
        char name[32] = {};
        GetClassName(w, name, sizeof name);
        // Hidden windows are left out. The buffer holds names of up to 31 characters; a longer one
        // arrives cut and would not match.
        if (name == cls && IsWindowVisible(w)) {
            found.push_back(w);
        }
    }
    return found;
}

HWND viewerWindow(const Scenario& s) {
    auto found = windowsOfClass(s, viewerClass);
    return found.empty() ? nullptr : found.front();
}

// "#32770" is the class Windows gives its dialogs, message boxes among them, so a visible dialog
// of another kind counts too.
bool messageBoxOpen(const Scenario& s) {
    return !windowsOfClass(s, "#32770").empty();
}

class WinHelpScenario : public testing::Test {
  protected:
    void SetUp() override { script() = Script{}; }
    void start(std::vector<std::function<BOOL()>> steps) {
        // The file has to be in place first, as step 0 opens it while the program starts.
        writeFile(s, "SAMPLE.HLP", sampleFile);
        ASSERT_TRUE(s.start(helpProgram(std::move(steps)))) << s.startError();
    }
    Scenario s;
};

} // namespace

TEST_F(WinHelpScenario, ContentsOpensTheViewerAndReturnsAtOnce) {
    start({call("SAMPLE.HLP", HELP_CONTENTS)});
    ASSERT_EQ(script().results, std::vector<BOOL>{TRUE});
    EXPECT_FALSE(s.ended()) << "the program runs on in its own loop";
    HWND frame = viewerWindow(s);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(s.windowText(frame), "Sample Help");
    EXPECT_TRUE(drawn(s, "Welcome to the sample."));
    auto title = drawn(s, "Sample Contents");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->weight, FW_BOLD);
    auto link = drawn(s, "Second topic");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->colour, "#008000");
    EXPECT_FALSE(IsWindowEnabled(s.findChild(frame, backButton))) << "nothing to go back to";
    for (int id : {contentsButton, indexButton, exitButton}) {
        EXPECT_TRUE(IsWindowEnabled(s.findChild(frame, id))) << id;
    }
}

TEST_F(WinHelpScenario, AClickOnALinkShowsItsTopicAndBackReturns) {
    start({call("SAMPLE.HLP", HELP_CONTENTS)});
    HWND frame = viewerWindow(s);
    clickText(s, "Second topic");
    EXPECT_TRUE(drawn(s, "This is the second page."));
    EXPECT_TRUE(drawn(s, "Second Topic"));
    // clickText emptied the trace before the click, so this finds the contents page only if it was
    // drawn again afterwards.
    EXPECT_FALSE(drawn(s, "Welcome to the sample."));
    HWND back = s.findChild(frame, backButton);
    ASSERT_TRUE(IsWindowEnabled(back));
    s.clearTrace();
    s.clickWindow(back);
    EXPECT_TRUE(drawn(s, "Welcome to the sample."));
    // Going back used up the only entry of the history, so the button is disabled as it was at
    // first.
    EXPECT_FALSE(IsWindowEnabled(back));
}

TEST_F(WinHelpScenario, TabReachesALinkAndEnterFollowsIt) {
    start({call("SAMPLE.HLP", HELP_CONTENTS)});
    // The two Tabs go to the first and then the second link, and Shift+Tab steps back to the
    // first, "Second topic". Enter thus opens the second page, not the third.
    s.key(VK_TAB);
    s.key(VK_TAB);
    s.key(VK_TAB, ModShift);
    s.clearTrace();
    s.key(VK_RETURN);
    EXPECT_TRUE(drawn(s, "This is the second page."));
}

TEST_F(WinHelpScenario, AltWithAButtonLetterActsAsTheButton) {
    start({call("SAMPLE.HLP", HELP_CONTENTS)});
    clickText(s, "Third topic");
    ASSERT_TRUE(drawn(s, "Third page text."));
    // The contents text is expected after Alt+B and again after Alt+C, so without clearing in
    // between the first drawing would satisfy the second check.
    s.clearTrace();
    s.alt('B');
    EXPECT_TRUE(drawn(s, "Welcome to the sample."));
    s.clearTrace();
    s.alt('I');
    EXPECT_TRUE(drawn(s, "Index"));
    s.clearTrace();
    s.alt('C');
    EXPECT_TRUE(drawn(s, "Welcome to the sample."));
}

TEST_F(WinHelpScenario, IndexListsEveryTopicAsALink) {
    start({call("SAMPLE.HLP", HELP_CONTENTS)});
    s.clearTrace();
    s.clickWindow(s.findChild(viewerWindow(s), indexButton));
    // The index shows the titles, not the link texts, hence the capital T in "Second Topic". The
    // green colour marks them as links.
    for (const char* title : {"Sample Contents", "Second Topic", "Third Topic"}) {
        auto d = drawn(s, title);
        ASSERT_TRUE(d) << title;
        EXPECT_EQ(d->colour, "#008000") << title;
    }
    clickText(s, "Third Topic");
    EXPECT_TRUE(drawn(s, "Third page text."));
}

TEST_F(WinHelpScenario, ASecondCallReusesTheWindowAndKeepsTheHistory) {
    start({call("SAMPLE.HLP", HELP_CONTENTS), call("SAMPLE.HLP", HELP_CONTEXT, 42)});
    HWND frame = viewerWindow(s);
    s.clearTrace();
    runStep(s, 1);
    EXPECT_EQ(script().results, (std::vector<BOOL>{TRUE, TRUE}));
    // The same handle and a count of one show that the first viewer was kept and no second one
    // opened beside it.
    EXPECT_EQ(viewerWindow(s), frame);
    EXPECT_EQ(windowsOfClass(s, viewerClass).size(), 1u);
    EXPECT_TRUE(drawn(s, "Third page text."));
    s.clearTrace();
    s.clickWindow(s.findChild(frame, backButton));
    EXPECT_TRUE(drawn(s, "Welcome to the sample."));
}

struct KeyCase {
    const char* key;
    const char* shows;
};

TEST_F(WinHelpScenario, KeywordsFindTopicsByTitle) {
    // The lookup ignores case and accepts part of a title. "topic" occurs in Second Topic and
    // Third Topic, and the one earlier in the file is shown. Without a match the list of topics
    // appears.
    static const KeyCase cases[] = {{"second topic", "This is the second page."},
                                    {"Thi", "Third page text."},
                                    {"topic", "This is the second page."},
                                    {"nothing like it", "Every topic of this file, by its title:"}};
    std::vector<std::function<BOOL()>> steps{call("SAMPLE.HLP", HELP_CONTENTS)};
    for (const auto& c : cases) {
        steps.push_back(call("SAMPLE.HLP", HELP_KEY, reinterpret_cast<std::uintptr_t>(c.key)));
    }
    start(steps);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The first and third cases expect the same text, so an old drawing could hide a failed
        // lookup.
        s.clearTrace();
        // Step 0 is the contents call, so case 0 runs as step 1.
        runStep(s, i + 1);
        EXPECT_TRUE(drawn(s, cases[i].shows)) << cases[i].key;
    }
}

TEST_F(WinHelpScenario, HelpOnHelpShowsTheViewersOwnHelp) {
    start({call("", HELP_HELPONHELP)});
    ASSERT_EQ(script().results, std::vector<BOOL>{TRUE});
    HWND frame = viewerWindow(s);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(s.windowText(frame), "Windows Help");
    EXPECT_TRUE(drawn(s, "How to Use Help"));
    clickText(s, "Following links");
    EXPECT_TRUE(drawn(s, "Following links"));
    EXPECT_TRUE(s.traceMatching("Tab").size() > 0);
}

TEST_F(WinHelpScenario, QuitClosesTheViewerAndTheExitButtonToo) {
    start({call("SAMPLE.HLP", HELP_CONTENTS), call(nullptr, HELP_QUIT),
           call("SAMPLE.HLP", HELP_CONTENTS)});
    ASSERT_NE(viewerWindow(s), nullptr);
    runStep(s, 1);
    EXPECT_EQ(viewerWindow(s), nullptr);
    EXPECT_EQ(script().results.back(), TRUE);
    runStep(s, 2);
    // The quit closed the first window, so its handle must be fetched again.
    HWND frame = viewerWindow(s);
    ASSERT_NE(frame, nullptr) << "the viewer opens again after a quit";
    s.clickWindow(s.findChild(frame, exitButton));
    EXPECT_EQ(viewerWindow(s), nullptr);
    EXPECT_FALSE(s.ended());
}

TEST_F(WinHelpScenario, KeysScrollALongTopic) {
    std::string text = "#topic long Long\r\n";
    for (int i = 1; i <= 80; ++i) {
        text += "Paragraph " + std::to_string(i) + ".\r\n\r\n";
    }
    writeFile(s, "LONG.HLP", text);
    start({call("LONG.HLP", HELP_CONTENTS)});
    HWND view = s.findChild(viewerWindow(s), topicView);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
    EXPECT_FALSE(drawn(s, "Paragraph 80."));
    s.key(VK_NEXT);
    int afterPage = GetScrollPos(view, SB_VERT);
    EXPECT_GT(afterPage, 0);
    s.key(VK_DOWN);
    EXPECT_GT(GetScrollPos(view, SB_VERT), afterPage);
    s.clearTrace();
    s.key(VK_END);
    EXPECT_TRUE(drawn(s, "Paragraph 80."));
    // Home brings the position back to 0, so only the scroll bar click that follows can make it
    // greater.
    s.key(VK_HOME);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
    // The window rectangle is needed because a standard scroll bar lies outside the client area.
    // Its right and bottom edges are exclusive, so the click goes a few pixels inward.
    RECT r{};
    GetWindowRect(view, &r);
    s.click(r.right - 8, r.bottom - 8); // the scroll bar's down arrow
    EXPECT_GT(GetScrollPos(view, SB_VERT), 0);
}

TEST_F(WinHelpScenario, ANarrowerWindowWrapsTheTextAgain) {
    start({call("SAMPLE.HLP", HELP_CONTENTS), [] {
               HWND frame = FindWindow("MS_WINHELP", nullptr);
               return MoveWindow(frame, 100, 100, 180, 400, TRUE);
           }});
    ASSERT_TRUE(drawn(s, "Welcome to the sample."));
    s.clearTrace();
    runStep(s, 1);
    // The trace has one line per drawn piece, so the wrapped sentence appears as two shorter texts
    // and is not found whole.
    EXPECT_FALSE(drawn(s, "Welcome to the sample."));
    EXPECT_TRUE(drawn(s, "Welcome to the"));
    EXPECT_TRUE(drawn(s, "sample."));
}

TEST_F(WinHelpScenario, TheHelpMenuOpensHowToUseHelp) {
    start({call("SAMPLE.HLP", HELP_CONTENTS)});
    s.alt('H');
    s.type("h");
    EXPECT_EQ(s.windowText(viewerWindow(s)), "Windows Help");
    EXPECT_TRUE(drawn(s, "How to Use Help"));
}

TEST_F(WinHelpScenario, AMissingFileIsToldAndGivesFalse) {
    start({call("NOFILE.HLP", HELP_CONTENTS)});
    ASSERT_TRUE(messageBoxOpen(s));
    EXPECT_TRUE(script().results.empty()) << "WinHelp waits for the box";
    // Enter closes the box; only then does WinHelp return and the program store FALSE.
    s.key(VK_RETURN);
    EXPECT_EQ(script().results, std::vector<BOOL>{FALSE});
    auto box = s.traceMatching("msgbox: \"Cannot open the Help file.");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_NE(box[0].find("NOFILE.HLP"), std::string::npos) << box[0];
    EXPECT_NE(box[0].find("caption \"Windows Help\""), std::string::npos) << box[0];
    EXPECT_EQ(viewerWindow(s), nullptr);
}

TEST_F(WinHelpScenario, TheFileIsLookedUpInTheCurrentDosFolder) {
    // The scenario's folder is the program's drive C:, so SUB here is C:\SUB there. The lower-case
    // name below still finds INSUB.HLP.
    std::filesystem::create_directory(s.folder() / "SUB");
    writeFile(s, "SUB/INSUB.HLP", "#topic a Inside\r\nFound in the sub folder.\r\n");
    start({[] {
               dos::setCurrentFolder("C:\\SUB");
               return WinHelp(nullptr, "insub.hlp", HELP_CONTENTS, 0);
           },
           call("C:\\INSUB.HLP", HELP_CONTENTS)});
    EXPECT_EQ(script().results, std::vector<BOOL>{TRUE});
    EXPECT_TRUE(drawn(s, "Found in the sub folder."));
    runStep(s, 1);
    EXPECT_TRUE(messageBoxOpen(s)) << "not in the root";
    // Closes the box, so that the waiting call can return before the scenario goes away.
    s.key(VK_RETURN);
}

struct BadInput {
    const char* name;
    const char* file;    // the argument
    std::string content; // written as BAD.HLP when not empty
    UINT command;
    bool box;         // a message box is shown
    const char* says; // in the box
    BOOL result;
};

// Google Test finds this by the argument's type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class WinHelpBadInput : public testing::TestWithParam<BadInput> {
  protected:
    void SetUp() override { script() = Script{}; }
};

TEST_P(WinHelpBadInput, NeverCrashes) {
    const BadInput& c = GetParam();
    Scenario s;
    if (!c.content.empty()) {
        writeFile(s, "BAD.HLP", c.content);
    }
    // The data argument stays 0, so HELP_KEY gets no word and HELP_CONTEXT asks for number 0,
    // which the file does not define.
    ASSERT_TRUE(s.start(helpProgram({call(c.file, c.command)}))) << s.startError();
    if (c.box) {
        ASSERT_TRUE(messageBoxOpen(s));
        s.key(VK_RETURN);
        auto lines = s.traceMatching("msgbox: ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    } else {
        EXPECT_FALSE(messageBoxOpen(s));
    }
    EXPECT_EQ(script().results, std::vector<BOOL>{c.result});
    EXPECT_FALSE(s.ended());
}

std::string binaryBytes() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        // As 37 is odd, i * 37 runs through all 256 byte values before it repeats, so 4096 bytes
        // hold each value 16 times, zeros and control characters included.
        bytes += static_cast<char>((i * 37) & 0xFF);
    }
    return bytes;
}

// HugeLine exceeds the limit of 8192 and is refused; HugeWord stays below it with 8000 and must be
// laid out without a blank to wrap at. The case names become test names, so they must be unique
// and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinHelpBadInput,
    testing::Values(
        BadInput{"NullName", nullptr, "", HELP_CONTENTS, true, "Cannot open the Help file.", FALSE},
        BadInput{"BlankName", "   ", "", HELP_CONTENTS, true, "Cannot open the Help file.", FALSE},
        BadInput{"Folder", "C:\\", "", HELP_CONTENTS, true, "Cannot open the Help file.", FALSE},
        BadInput{"NotText", "BAD.HLP", binaryBytes(), HELP_CONTENTS, true, "not a Help file",
                 FALSE},
        BadInput{"HugeLine", "BAD.HLP", "#topic a A\r\n" + std::string(200000, 'x') + "\r\n",
                 HELP_CONTENTS, true, "longer than 8192", FALSE},
        BadInput{"HugeWord", "BAD.HLP", "#topic a A\r\n" + std::string(8000, 'w') + "\r\n",
                 HELP_CONTENTS, false, "", TRUE},
        BadInput{"WindowSuffix", "BAD.HLP>main", "#topic a A\r\ntext\r\n", HELP_CONTENTS, false, "",
                 TRUE},
        BadInput{"KeyWithoutWord", "BAD.HLP", "#topic a A\r\ntext\r\n", HELP_KEY, false, "", TRUE},
        BadInput{"UnknownContext", "BAD.HLP", "#topic a A\r\ntext\r\n", HELP_CONTEXT, false, "",
                 TRUE},
        BadInput{"UnknownCommand", "BAD.HLP", "#topic a A\r\ntext\r\n", 0x777, false, "", FALSE},
        BadInput{"QuitWithoutViewer", nullptr, "", HELP_QUIT, false, "", TRUE}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });
