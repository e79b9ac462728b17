// The real SDL build of the program under Xvfb: the main window with its menu bar, toolbar
// and status line, the About box of the start-up closed by Enter, a menu opened by Alt+F, and
// the end by Alt+F4 and Yes.
#include "desktop_process.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using desktop::Child;
using desktop::onPath;
using desktop::output;
using desktop::readAll;
using desktop::spawn;
using desktop::startXvfb;
using desktop::waitFor;
using namespace std::chrono_literals;

struct Spot {
    int x, y;
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The window's picture as the SDL host last presented it.
class Picture {
  public:
    explicit Picture(const fs::path& bmp) : surface_(SDL_LoadBMP(bmp.c_str())) {}
    ~Picture() {
        if (surface_) {
            SDL_FreeSurface(surface_);
        }
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    explicit operator bool() const { return surface_ != nullptr; }
    Rgb at(int x, int y) const {
        if (!surface_ || x >= surface_->w || y >= surface_->h) {
            return {-1, -1, -1};
        }
        auto* row = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint32 p = 0;
        std::memcpy(&p, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(p, surface_->format, &r, &g, &b);
        return {r, g, b};
    }

  private:
    SDL_Surface* surface_;
};

class XvfbShell : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool")) {
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        }
        display_ = startXvfb(xvfb_, xvfbSize());
        ASSERT_TRUE(display_) << "Xvfb did not start";
        work_ = fs::temp_directory_path() / ("vellory-xvfb-" + std::to_string(getpid()));
        fs::create_directories(work_);
        fs::copy_file(VELLORY_DING_WAV, work_ / "ding.wav", fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        // A program still running writes its snapshot into the folder being removed.
        if (program_.pid > 0) {
            kill(program_.pid, SIGKILL);
            program_.waitEnd(5s);
        }
        if (!work_.empty()) {
            std::error_code ignored;
            fs::remove_all(work_, ignored);
        }
    }

    // The screen of the X server.
    virtual std::string xvfbSize() const { return "1024x768"; }

    void startProgram(const std::string& traceChannels = "msgbox,window",
                      const std::string& options = "--screen 1024x768") {
        const std::string command =
            "cd '" + work_.string() + "' && exec '" + VELLORY_PROGRAM + "' " + options;
        program_.pid = spawn({"/bin/sh", "-c", command},
                             {"DISPLAY=" + *display_, "SDL_AUDIODRIVER=dummy",
                              "PLATFORM_SDL_SNAPSHOT=" + snapshot().string(),
                              "PLATFORM_TRACE=" + traceChannels,
                              "PLATFORM_TRACE_FILE=" + (work_ / "trace.txt").string(),
                              "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_GT(program_.pid, 0);
    }

    fs::path snapshot() const { return work_ / "screen.bmp"; }
    std::string trace() const { return readAll(work_ / "trace.txt"); }
    bool traced(const std::string& text) const { return trace().find(text) != std::string::npos; }
    int tracedCount(const std::string& text) const { return desktop::occurrences(trace(), text); }
    // Waits until every ding played so far has ended; how many have. A key typed while a ding
    // plays is lost, so a count taken while the last one still played would let the next
    // wait pass on that ding's end instead of the one to come.
    int quietDings() {
        int ended = 0;
        waitFor([&] {
            ended = tracedCount("played to its end");
            return ended >= tracedCount("mci \"play ");
        });
        return ended;
    }
    // Waits for the next ding to end: keys typed while it plays are lost, as on the original.
    bool dingEnded(int before) {
        return waitFor([&] { return tracedCount("played to its end") > before; });
    }
    // Whether one line of the trace holds all the texts.
    bool tracedLine(std::initializer_list<std::string> texts) const {
        std::stringstream lines(trace());
        for (std::string line; std::getline(lines, line);) {
            bool all = true;
            for (const std::string& text : texts) {
                all = all && line.find(text) != std::string::npos;
            }
            if (all) {
                return true;
            }
        }
        return false;
    }
    // The X window of the program, focused: without a window manager nobody else does it.
    void focus() {
        const auto id = desktop::focusWindow(*display_, "vellory30");
        ASSERT_TRUE(id) << "no X window of the class vellory30";
        window_ = *id;
    }
    // Real key events through the XTEST extension to the focused window, as a keyboard makes
    // them: events sent to a window directly carry no keyboard state, and a focus change
    // between Alt and the letter made the letter arrive without its Alt.
    void key(const std::string& keys) {
        ASSERT_TRUE(output({"xdotool", "key", keys}, {"DISPLAY=" + *display_}));
    }
    void type(const std::string& text) {
        ASSERT_TRUE(output({"xdotool", "type", "--delay", "30", text}, {"DISPLAY=" + *display_}));
    }
    // What an X client prints on the test's display.
    std::string client(const std::vector<std::string>& args) const {
        return output(args, {"DISPLAY=" + *display_}).value_or("");
    }
    std::string xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        return client(args);
    }
    std::string title() const { return xdotool({"getwindowname", window_}); }
    std::string geometry() const {
        const std::string all = xdotool({"getwindowgeometry", window_});
        const std::size_t at = all.find("Geometry: ");
        return at == std::string::npos ? all : all.substr(at + 10, all.find('\n', at) - at - 10);
    }
    // A colour the picture should show at a spot, and what is there.
    struct Sight {
        Spot at;
        Rgb colour;
        const char* what;
    };
    // Waits until the picture shows every sight; what it shows otherwise, empty when all
    // are there. A picture is presented some time after the state that the trace tells.
    std::string awaitSights(std::initializer_list<Sight> sights) const {
        std::string otherwise;
        waitFor([&] {
            const Picture picture(snapshot());
            std::ostringstream out;
            for (const Sight& s : sights) {
                const Rgb seen = picture.at(s.at.x, s.at.y);
                if (!(seen == s.colour)) {
                    out << s.what << " at " << s.at.x << "," << s.at.y << ": " << seen
                        << " instead of " << s.colour << "\n";
                }
            }
            otherwise = out.str();
            return otherwise.empty();
        });
        return otherwise;
    }
    // Lets the picture settle: the snapshot stays the same for 300 ms (the clock changes it
    // every second).
    void settle() {
        std::string last;
        int same = 0;
        waitFor(
            [&] {
                const std::string now = readAll(snapshot());
                same = now == last && !now.empty() ? same + 1 : 0;
                last = now;
                return same >= 6;
            },
            3s);
    }
    // Keeps the picture beside the test binary, so the test's output shows where it is.
    void keep(const std::string& name) {
        const fs::path kept = fs::path(VELLORY_TEST_OUTPUT) / name;
        fs::copy_file(snapshot(), kept, fs::copy_options::overwrite_existing);
        std::cout << "screenshot: " << kept.string() << "\n";
        RecordProperty(name, kept.string());
    }
    // Starts the program and waits for its About box of the start-up, the window focused.
    void startAtAboutBox(const std::string& traceChannels = "msgbox,window",
                         const std::string& options = "--screen 1024x768") {
        ASSERT_NO_FATAL_FAILURE(startProgram(traceChannels, options));
        ASSERT_TRUE(waitFor([&] { return traced("About Vellory v3.0 [a WWW collection]"); }))
            << "no About box at start-up";
        settle();
        ASSERT_NO_FATAL_FAILURE(focus());
    }
    // Starts the program and closes its About box by Enter.
    void startPastAboutBox(const std::string& traceChannels) {
        ASSERT_NO_FATAL_FAILURE(startAtAboutBox(traceChannels));
        key("Return");
        ASSERT_TRUE(waitFor([&] { return tracedLine({"destroyed", "\"About Vellory v3.0"}); }));
        settle();
    }
    // Starts the program with an index file in its folder: past the About box it offers to
    // load it.
    void startAtLoadQuestion(const std::string& traceChannels) {
        ASSERT_NO_FATAL_FAILURE(startAtAboutBox(traceChannels));
        key("Return");
        ASSERT_TRUE(waitFor([&] { return traced("\"IDX-file(s) exist; load?\""); }))
            << "no offer to load web.idx";
        settle();
    }
    // Yes to the load question; waits until the loader's ding has played, since keys typed
    // before are lost to it (the meter's pause at 100 % comes first).
    void loadWithYes() {
        const int dings = quietDings();
        key("y");
        ASSERT_TRUE(waitFor([&] { return tracedLine({"msgbox", "IDX-file(s)", "answer 6"}); }));
        ASSERT_TRUE(dingEnded(dings));
    }
    // Alt+F4, the question that comes, and Yes: the program's exit code, none when it did not
    // end.
    std::optional<int> quitWithYes(const std::string& question) {
        key("alt+F4");
        if (!waitFor([&] { return traced(question); })) {
            ADD_FAILURE() << "no question " << question;
            return std::nullopt;
        }
        settle();
        key("y");
        return program_.waitEnd(40s);
    }

    Child xvfb_;
    Child program_;
    std::optional<std::string> display_;
    fs::path work_;
    std::string window_;
};

TEST_F(XvfbShell, MainWindowAboutBoxMenuAndQuit) {
    ASSERT_NO_FATAL_FAILURE(startAtAboutBox());
    keep("xvfb_about_box.bmp");
    // The host window is titled as the active window: the About box, then the main window.
    EXPECT_TRUE(waitFor([&] { return title() == "About Vellory v3.0 [a WWW collection]\n"; }))
        << title();

    // Enter closes the About box: the middle of the screen becomes the white client area.
    key("Return");
    ASSERT_TRUE(waitFor([&] { return tracedLine({"destroyed", "\"About Vellory v3.0"}); }));
    EXPECT_TRUE(waitFor([&] { return title() == "Vellory v3.0\n"; })) << title();
    // Its icon is ICON_1, 32 x 32.
    if (onPath("xprop")) {
        const std::string icon = client({"xprop", "-id", window_, "_NET_WM_ICON"});
        EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon.substr(0, 200);
    }
    ASSERT_TRUE(waitFor([&] { return Picture(snapshot()).at(512, 384) == Rgb{255, 255, 255}; }));
    settle();
    keep("xvfb_main_window.bmp");
    {
        EXPECT_EQ(awaitSights({{{512, 300}, {255, 255, 255}, "client area"},
                               {{512, 700}, {0, 128, 128}, "the desktop below the window"},
                               {{100, 597}, {192, 192, 192}, "the message panel"},
                               {{900, 597}, {192, 192, 192}, "the time panel"}}),
                  "");
    }

    // Alt+F opens the File menu below its title in the bar.
    const Rgb belowFileBefore = Picture(snapshot()).at(40, 120);
    EXPECT_EQ(belowFileBefore, (Rgb{255, 255, 255}));
    key("alt+f");
    ASSERT_TRUE(waitFor([&] { return traced("class \"#32768\""); })) << "no menu opened";
    ASSERT_TRUE(waitFor([&] { return Picture(snapshot()).at(40, 120) != belowFileBefore; }));
    settle();
    keep("xvfb_file_menu.bmp");
    // Esc closes the menu, a second Esc leaves the menu bar.
    key("Escape");
    ASSERT_TRUE(waitFor([&] { return tracedLine({"destroyed", "class \"#32768\""}); }));
    ASSERT_TRUE(waitFor([&] { return Picture(snapshot()).at(40, 120) == belowFileBefore; }));
    key("Escape");
    settle();

    // Alt+F4 asks first; Yes ends the program.
    auto code = quitWithYes("class \"#32770\" text \"Vellory v3.0\"");
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(traced("\"Quit! Are you sure?\" caption \"Vellory v3.0\" style 36 answer 6"))
        << trace();
}

// The free bytes of the disk that holds the host's "/", which is drive C:.
long double hostFreeBytes() {
    struct statvfs vfs {};
    if (statvfs("/", &vfs) != 0) {
        return -1;
    }
    return static_cast<long double>(vfs.f_bavail) * (vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize);
}

// Utilities, Free Space, the key C: the box tells drive C:'s free bytes as the host has them.
TEST_F(XvfbShell, FreeSpaceOfDriveC) {
    ASSERT_NO_FATAL_FAILURE(startPastAboutBox("msgbox,window"));

    key("u");
    ASSERT_TRUE(waitFor([&] { return traced("class \"#32768\""); })) << "no Utilities pop-up";
    settle();
    key("f");
    ASSERT_TRUE(waitFor([&] {
        return tracedLine({"created", "\"Free Space\""});
    })) << "no drive choice";
    settle();
    keep("xvfb_drive_choice.bmp");
    {
        // The main window keeps its status line under the dialog (the dialog's grey-text
        // colour makes every window repaint, and the dialog's loop dispatches the paint).
        EXPECT_EQ(awaitSights({{{100, 597}, {192, 192, 192}, "the message panel"},
                               {{830, 597}, {192, 192, 192}, "the date panel"},
                               {{100, 76}, {192, 192, 192}, "the band behind the toolbar"}}),
                  "");
    }
    key("c");
    ASSERT_TRUE(waitFor([&] {
        return tracedLine({"created", "class \"Static\" text \"Drive C: "});
    })) << "no free-space box";
    settle();
    keep("xvfb_free_space.bmp");
    const long double expected = hostFreeBytes();
    key("Return");
    ASSERT_TRUE(waitFor([&] { return tracedLine({"msgbox", "Drive C: ", "answer 1"}); }));

    // "Drive C: 1953K (2000000 bytes)": the bytes in brackets, within what the disk may have
    // changed meanwhile.
    std::stringstream lines(trace());
    long double reported = -1;
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("msgbox");
        const auto open = line.find(" (", line.find("Drive C: "));
        if (at != std::string::npos && open != std::string::npos) {
            reported = std::stold(line.substr(open + 2));
        }
    }
    ASSERT_GE(reported, 0) << trace();
    EXPECT_NEAR(reported, expected, 256.0L * 1024 * 1024);
    EXPECT_TRUE(tracedLine({"msgbox", "caption \"Free Space\" style 64"})) << trace();

    auto code = quitWithYes("class \"#32770\" text \"Vellory v3.0\"");
    ASSERT_TRUE(code) << "the program did not end";
}

// Input by keyboard adds an item, the same item again is refused, and Find lists it.
TEST_F(XvfbShell, InputRefusedDuplicateAndFind) {
    ASSERT_NO_FATAL_FAILURE(startPastAboutBox("msgbox,window,sound"));

    // The first item of an empty index: Input asks to start a new file.
    key("i");
    ASSERT_TRUE(waitFor([&] { return traced("No WEB data in memory! Start new file?"); }));
    settle();
    for (int round = 0; round < 2; ++round) {
        const int dings = quietDings();
        if (round == 0) {
            key("y");
        } else {
            key("i");
        }
        ASSERT_TRUE(waitFor([&] {
            return tracedCount("text \"Vellory v3.0 - INPUT [Web Sites]\"") > round;
        })) << "no entry form";
        ASSERT_TRUE(dingEnded(dings));
        type("Alpha");
        key("Tab");
        type("http://alpha.example/");
        settle();
        if (round == 0) {
            keep("xvfb_entry_form.bmp");
        }
        key("Return");
        settle();
    }
    // The second time the same Address is refused.
    ASSERT_TRUE(waitFor([&] { return traced("This WEB SITE already exists!"); }));
    settle();
    keep("xvfb_duplicate.bmp");
    key("Return");
    ASSERT_TRUE(waitFor([&] {
        return tracedLine({"\"This WEB SITE already exists!\"",
                           "caption \"Vellory v3.0 - INPUT [Web Sites]\"", "answer 1"});
    }));
    settle();

    // Find on the Name: the pop-up, the text input, then the listing with the item.
    key("f");
    ASSERT_TRUE(waitFor([&] { return traced("class \"#32768\""); })) << "no FIND pop-up";
    settle();
    int dings = quietDings();
    key("n");
    ASSERT_TRUE(waitFor([&] { return traced("text \"Find [Web Sites]\""); }));
    ASSERT_TRUE(dingEnded(dings));
    // The text input's attention signal, three short speaker tones, is told in the trace.
    EXPECT_TRUE(waitFor([&] { return tracedCount("tone 3005 Hz") >= 3; }))
        << "no three tones in the trace";
    settle();
    type("ALPHA");
    key("Return");
    ASSERT_TRUE(waitFor([&] {
        return tracedLine({"created", "\"VelloryListing\"", "\"Find\""});
    })) << "no listing";
    settle();
    {
        // The first row: yellow text on black inside the listing. The window is traced as
        // created before its rows reach the screen, so the picture is waited for.
        const auto yellowInFirstRow = [](const Picture& listing) {
            int yellow = 0;
            for (int x = 200; x < 500; ++x) {
                for (int y = 28; y < 42; ++y) {
                    const Rgb c = listing.at(x, y);
                    yellow += c.r > 192 && c.g > 192 && c.b < 64 ? 1 : 0;
                }
            }
            return yellow;
        };
        EXPECT_TRUE(waitFor([&] {
            const Picture listing(snapshot());
            return listing && yellowInFirstRow(listing) > 20;
        })) << "no yellow row in the listing";
        keep("xvfb_find_listing.bmp");
        const Picture listing(snapshot());
        ASSERT_TRUE(listing);
        EXPECT_EQ(listing.at(400, 400), (Rgb{0, 0, 0}));
    }
    key("Escape");
    ASSERT_TRUE(waitFor([&] { return tracedLine({"destroyed", "\"VelloryListing\""}); }));
    settle();
    EXPECT_FALSE(traced("Quit! Are you sure?")) << "the Esc reached the main loop";

    // The end: the question about the unsaved item, then the process ends.
    ASSERT_TRUE(quitWithYes("DATA modified in WEB INDEX")) << "the program did not end";
}

// A user's desktop of 1280 x 1024: the window comes at the size of the screen, and shows the
// whole screen at any size it is given.
class XvfbDesktop : public XvfbShell {
  protected:
    std::string xvfbSize() const override { return "1280x1024"; }
};

TEST_F(XvfbDesktop, WindowFitsAndScalesToAnySizeWithTheMouseMappedAlike) {
    ASSERT_NO_FATAL_FAILURE(startAtAboutBox("msgbox,window", ""));
    EXPECT_TRUE(waitFor([&] { return geometry() == "1024x768"; })) << geometry();
    key("Return");
    ASSERT_TRUE(waitFor([&] { return title() == "Vellory v3.0\n"; })) << title();

    // 700 x 500 holds the screen as 666 x 500 between black bars of 17 pixels.
    xdotool({"windowsize", window_, "700", "500"});
    const auto shown = [&](int x, int y) { return Spot{17 + x * 666 / 1024, y * 500 / 768}; };
    ASSERT_TRUE(waitFor([&] {
        Picture p(snapshot());
        return p.at(699, 499) != Rgb{-1, -1, -1} && p.at(5, 250) == Rgb{0, 0, 0};
    })) << "the window did not take the new size";
    settle();
    keep("xvfb_window_700x500.bmp");
    {
        EXPECT_EQ(awaitSights({{{5, 250}, {0, 0, 0}, "the bar on the left"},
                               {{695, 250}, {0, 0, 0}, "the bar on the right"},
                               {shown(512, 300), {255, 255, 255}, "client area"},
                               {shown(512, 700), {0, 128, 128}, "the desktop"}}),
                  "");
        Picture p(snapshot());
        // The clock's blue digits are in its panel (941,582 to 1021,611 on the screen).
        bool digits = false;
        for (int y = shown(0, 582).y; y < shown(0, 611).y; ++y) {
            for (int x = shown(941, 0).x; x < shown(1021, 0).x; ++x) {
                const Rgb c = p.at(x, y);
                digits = digits || (c.b > c.r + 60 && c.b > c.g + 60);
            }
        }
        EXPECT_TRUE(digits) << "no clock in the picture";
    }
    // A click on "Help" in the menu bar (1004,31 on the screen) opens the Help menu.
    const Spot help = shown(1004, 31);
    xdotool({"mousemove", "--window", window_, std::to_string(help.x), std::to_string(help.y),
             "click", "1"});
    ASSERT_TRUE(waitFor([&] { return traced("class \"#32768\""); })) << "no menu opened";
    // The menu that opened is the one at the right end of the bar, not File at its left.
    const std::string all = trace();
    const std::size_t menu = all.find("class \"#32768\"");
    const std::size_t at = all.find(" at ", menu);
    ASSERT_NE(at, std::string::npos) << all;
    EXPECT_GT(std::stoi(all.substr(at + 4)), 800) << all.substr(menu, 120);
    key("Escape");
    key("Escape");
}

// A factor whose window would not fit is lowered to the largest that does.
TEST_F(XvfbDesktop, ScaleTooLargeForTheDisplayIsLowered) {
    ASSERT_NO_FATAL_FAILURE(startAtAboutBox("msgbox,window", "--scale 2"));
    EXPECT_TRUE(waitFor([&] { return geometry() == "1024x768"; })) << geometry();
}

class XvfbLargeDesktop : public XvfbShell {
  protected:
    std::string xvfbSize() const override { return "3000x2000"; }
};

TEST_F(XvfbLargeDesktop, WindowTakesTheLargestWholeFactorThatFits) {
    startProgram("msgbox,window", "");
    ASSERT_TRUE(waitFor([&] { return traced("About Vellory v3.0 [a WWW collection]"); }));
    focus();
    EXPECT_TRUE(waitFor([&] { return geometry() == "2048x1536"; })) << geometry();
}

// Without a display the program says what to do instead and ends at once.
TEST(NoDisplay, ProgramSaysSoAndEndsWithCode2) {
    struct Case {
        std::string display;
        std::string said;
    };
    const Case cases[] = {
        {"", "vellory30: cannot open a display (DISPLAY is not set); use --headless "
             "--screenshot FILE for a picture without one\n"},
        {":4711", "vellory30: cannot open a display (DISPLAY is \":4711\""},
    };
    for (const Case& c : cases) {
        const fs::path said =
            fs::temp_directory_path() / ("no-display-" + std::to_string(getpid()) + ".txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        Child program{spawn({VELLORY_PROGRAM},
                            {"DISPLAY=" + c.display,
                             "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "ASAN_OPTIONS=detect_leaks=0"},
                            &actions)};
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_GT(program.pid, 0);
        auto code = program.waitEnd(5s);
        ASSERT_TRUE(code) << "still running after 5 s with DISPLAY=" << c.display;
        EXPECT_EQ(*code, 2);
        const std::string text = readAll(said);
        EXPECT_EQ(text.substr(0, c.said.size()), c.said) << text;
        fs::remove(said);
    }
}

// An index file of n items named "Site 1" ... "Site n".
std::string siteLines(int n) {
    std::string lines;
    for (int i = 1; i <= n; ++i) {
        std::string line = "Site " + std::to_string(i);
        line.resize(240, ' ');
        lines += line + "\r\n";
    }
    return lines;
}

// Write in the SDL build, typed as a user would: the unchanged index's question, the file
// selector with the name typed into its field, the backup question and the read-back.
TEST_F(XvfbShell, WriteThroughTheSelectorKeepsABackupAndReadsTheFileBack) {
    const std::string old = siteLines(3);
    std::ofstream(work_ / "web.idx", std::ios::binary) << old;
    ASSERT_NO_FATAL_FAILURE(startAtLoadQuestion("msgbox,window,sound"));
    // The loader's message's hold keeps keys typed after its ding for afterwards.
    ASSERT_NO_FATAL_FAILURE(loadWithYes());
    settle();
    keep("xvfb_write_loaded.bmp");

    key("w");
    ASSERT_TRUE(waitFor([&] { return traced("\"WEB.IDX has NOT been modified! Save anyways?\""); }))
        << trace();
    settle();
    key("y");
    ASSERT_TRUE(waitFor([&] {
        return tracedLine({"created", "\"Write [Web Sites]\""});
    })) << "no file selector";
    settle();
    keep("xvfb_write_selector.bmp");
    // From the list past the drive box into the name field, whose text is replaced.
    key("Tab");
    key("Tab");
    key("End");
    key("shift+Home");
    key("BackSpace");
    type("web");
    settle();
    keep("xvfb_write_name.bmp");
    key("Return");
    ASSERT_TRUE(waitFor([&] { return traced("\"WEB.IDX already exists! Back it up?\""); }))
        << trace();
    settle();
    keep("xvfb_write_backup_question.bmp");
    const int dings = quietDings();
    key("y");
    ASSERT_TRUE(waitFor([&] {
        return fs::exists(work_ / "WEB.BAK") || fs::exists(work_ / "web.bak");
    })) << trace();
    settle();
    keep("xvfb_write_done.bmp");
    const fs::path backup = fs::exists(work_ / "WEB.BAK") ? work_ / "WEB.BAK" : work_ / "web.bak";
    EXPECT_EQ(readAll(backup), old);
    EXPECT_EQ(readAll(work_ / "web.idx"), old);

    ASSERT_TRUE(dingEnded(dings)); // the read-back's ding
    auto code = quitWithYes("\"Quit! Are you sure?\"");
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);
}

// Keys typed while the loader holds the screen, on the real host: one typed while the meter
// pauses at 100 % is taken by the ding that follows and lost, one typed while its message is
// shown waits in the queue and runs afterwards.
TEST_F(XvfbShell, KeyInTheMeterPauseIsLostAndKeyInTheMessageHoldRunsAfter) {
    std::ofstream(work_ / "web.idx", std::ios::binary) << siteLines(3);
    ASSERT_NO_FATAL_FAILURE(startAtLoadQuestion("msgbox,window,sound,text"));
    const int dings = quietDings();
    key("y");
    ASSERT_TRUE(waitFor([&] { return traced("\"Reading/Verifying ... WEB.IDX\""); }));
    key("e"); // E-mail addresses
    // Typed before the loader's ding had ended (so before its message came): a key that came
    // after the ding's end but before the message was traced is not lost.
    const bool beforeTheMessage =
        tracedCount("played to its end") == dings && !traced("WEB.IDX contains 3 items!");
    ASSERT_TRUE(waitFor([&] { return traced("WEB.IDX contains 3 items!"); }));
    key("z"); // Size, while the message holds the screen
    ASSERT_TRUE(waitFor([&] { return traced("Files in memory: 3") || traced("No E-MAIL data"); }))
        << trace();
    if (beforeTheMessage) {
        EXPECT_FALSE(traced("Set for E-MAIL ADDRESS!")) << trace();
        EXPECT_TRUE(traced("\"Web Files in memory: 3  Room left: ")) << trace();
    }
    settle();
    keep("xvfb_size_after_hold.bmp");
    ASSERT_TRUE(quitWithYes("Quit! Are you sure?")) << "the program did not end";
}

// Directory [Change] into a subfolder by a double click, then Write's file selector starts in
// that folder.
TEST_F(XvfbShell, DirectoryChangeThenWriteStartsThere) {
    fs::create_directory(work_ / "SUB");
    {
        std::string record = "Alpha";
        record.resize(60, ' ');
        record += "http://alpha.example/";
        record.resize(240, ' ');
        std::ofstream(work_ / "web.idx", std::ios::binary) << record << "\r\n";
    }
    ASSERT_NO_FATAL_FAILURE(startAtLoadQuestion("msgbox,window,sound"));
    ASSERT_NO_FATAL_FAILURE(loadWithYes());

    key("u");
    ASSERT_TRUE(waitFor([&] { return traced("class \"#32768\""); })) << "no UTILITIES pop-up";
    settle();
    key("d");
    const std::string dirCaption = "\"Directory [Change - OK in NEW directory]\"";
    ASSERT_TRUE(waitFor([&] { return tracedLine({"created", dirCaption}); }));
    settle();
    // The folder list: the first list box with a place of its own after the dialog; ".." is
    // its first line and SUB, the only folder, its second (lines are 14 pixels high).
    std::optional<std::pair<int, int>> subLine;
    {
        std::stringstream lines(trace());
        bool dialogSeen = false;
        for (std::string line; std::getline(lines, line) && !subLine;) {
            dialogSeen = dialogSeen || (line.find("created") != std::string::npos &&
                                        line.find(dirCaption) != std::string::npos);
            const auto at = line.find("class \"listbox\" text \"\" at ");
            if (dialogSeen && at != std::string::npos) {
                int x = 0, y = 0;
                if (std::sscanf(line.c_str() + at + 27, "%d,%d", &x, &y) == 2 && x > 0) {
                    subLine = std::make_pair(x + 20, y + 1 + 14 + 7);
                }
            }
        }
    }
    ASSERT_TRUE(subLine) << trace();
    ASSERT_TRUE(
        output({"xdotool", "mousemove", "--window", window_, std::to_string(subLine->first),
                std::to_string(subLine->second), "click", "--repeat", "2", "--delay", "80", "1"},
               {"DISPLAY=" + *display_}));
    settle();
    keep("xvfb_directory_sub.bmp");
    key("Return");
    // The folder box, closed with the dialog, names the subfolder.
    ASSERT_TRUE(waitFor([&] { return tracedLine({"destroyed", dirCaption}); }));
    EXPECT_TRUE(tracedLine({"destroyed", "class \"Static\"", "sub\\\\\""})) << trace();
    settle();

    key("w");
    ASSERT_TRUE(waitFor([&] { return traced("has NOT been modified! Save anyways?"); }));
    settle();
    key("y");
    ASSERT_TRUE(waitFor([&] { return tracedLine({"created", "\"Write [Web Sites]\""}); }));
    settle();
    keep("xvfb_write_in_sub.bmp");
    key("Escape");
    ASSERT_TRUE(waitFor([&] { return tracedLine({"destroyed", "\"Write [Web Sites]\""}); }));
    // The selector's folder box showed the subfolder too.
    std::stringstream lines(trace());
    bool writeOpen = false;
    bool shownInWrite = false;
    for (std::string line; std::getline(lines, line);) {
        writeOpen = writeOpen || (line.find("created") != std::string::npos &&
                                  line.find("\"Write [Web Sites]\"") != std::string::npos);
        shownInWrite = shownInWrite || (writeOpen && line.find("destroyed") != std::string::npos &&
                                        line.find("class \"Static\"") != std::string::npos &&
                                        line.find("sub\\\\\"") != std::string::npos);
    }
    EXPECT_TRUE(shownInWrite) << trace();
    // "Nothing marked or Write aborted!" holds the screen for 35 ticks.
    std::this_thread::sleep_for(2500ms);
    ASSERT_TRUE(quitWithYes("Quit! Are you sure?")) << "the program did not end";
}

} // namespace
