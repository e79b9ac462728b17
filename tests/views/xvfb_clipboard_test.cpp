// The clipboard commands of the real SDL build under Xvfb, with the desktop's clipboard: a URL
// that a desktop tool (xclip) put there arrives in the next entry form's Address, and the
// address To Clipboard puts there is what the desktop tool reads back, also after the program
// has ended, from the desktop's clipboard manager. A desktop program that answers late still
// gives its text and keeps its clipboard.
#include "desktop_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kUrl = "http://desk.example/clipped";
// Toolbar buttons 915 (From Clipboard) and 914 (To Clipboard): the 16th and 15th of the row.
constexpr int kToolbarY = 56;
constexpr int kFromClipboardX = 484;
constexpr int kToClipboardX = 453;

class XvfbClipboard : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xclip"}) {
            if (!desktop::onPath(tool)) {
                GTEST_SKIP() << tool << " is not installed: the desktop clipboard is not tested";
            }
        }
        display_ = desktop::startXvfb(xvfb_);
        ASSERT_TRUE(display_) << "Xvfb did not start";
        work_ = fs::temp_directory_path() / ("vellory-clip-" + std::to_string(getpid()));
        fs::create_directories(work_);
        fs::copy_file(VELLORY_DING_WAV, work_ / "ding.wav", fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        if (!work_.empty()) {
            fs::remove_all(work_);
        }
    }

    std::vector<std::string> env() const { return {"DISPLAY=" + *display_}; }
    void startProgram() {
        const std::string command =
            "cd '" + work_.string() + "' && exec '" + VELLORY_PROGRAM + "' --screen 1024x768";
        program_.pid = desktop::spawn({"/bin/sh", "-c", command},
                                      {"DISPLAY=" + *display_, "SDL_AUDIODRIVER=dummy",
                                       "PLATFORM_TRACE=msgbox,window,text,sound,clipboard",
                                       "PLATFORM_TRACE_FILE=" + (work_ / "trace.txt").string(),
                                       "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_GT(program_.pid, 0);
    }
    // The program past its About box, with the input focus.
    void startPastAbout() {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(traced("About Vellory v3.0 [a WWW collection]")) << "no About box";
        ASSERT_TRUE(desktop::focusWindow(*display_, "vellory30")) << "no X window of the program";
        xdotool({"key", "Return"});
        ASSERT_TRUE(traced("destroyed 00")); // the About box
    }
    std::string trace() const {
        std::ifstream in(work_ / "trace.txt");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Waits until the trace holds the text `times` times.
    bool traced(const std::string& text, int times = 1) const {
        return desktop::waitFor([&] { return desktop::occurrences(trace(), text) >= times; });
    }
    // Keys that come while the ding plays are taken without their characters, as on the
    // original system: each step waits for its ding to end first.
    bool dingsEnded(int times) const { return traced("ding played to its end", times); }
    // What the desktop's clipboard holds for a desktop tool now.
    std::optional<std::string> desktopClipboard() const {
        return desktop::output({"xclip", "-o", "-selection", "clipboard"}, env());
    }
    // xclip -i leaves a child behind that takes the selection after its parent has ended:
    // the test goes on once the desktop's clipboard holds the text.
    void putOnDesktopClipboard(const fs::path& file, const std::string& text) {
        ASSERT_EQ(desktop::run({"xclip", "-selection", "clipboard", "-i", file.string()}, env()),
                  0);
        ASSERT_TRUE(desktop::waitFor([&] { return desktopClipboard() == text; }))
            << "xclip did not take the clipboard";
    }
    // Real input through XTEST, as a keyboard and a mouse make it.
    void xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_TRUE(desktop::output(argv, env())) << args[0];
    }
    void clickAt(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    }
    // A URL that a desktop tool put on the clipboard becomes the Address of item 1, through
    // From Clipboard and the next entry form.
    void addItemFromDesktop() {
        // A desktop tool owns the clipboard with a URL; From Clipboard takes it.
        const fs::path url = work_ / "url.txt";
        std::ofstream(url) << kUrl;
        ASSERT_NO_FATAL_FAILURE(putOnDesktopClipboard(url, kUrl));
        clickAt(kFromClipboardX, kToolbarY);
        ASSERT_TRUE(traced("\"Retreived HTTP from ClipBoard!\"")) << "From Clipboard did not run\n"
                                                                  << trace();
        ASSERT_TRUE(dingsEnded(2)); // the start-up's, then From Clipboard's

        // The next entry form shows it in its Address field; the item is added with a name.
        xdotool({"key", "i"});
        ASSERT_TRUE(traced("No WEB data in memory! Start new file?"));
        xdotool({"key", "y"});
        ASSERT_TRUE(traced(std::string("text: \"") + kUrl + "\"")) << "not in the form";
        ASSERT_TRUE(dingsEnded(4)); // Input's, and the form's
        xdotool({"type", "Desk"});
        xdotool({"key", "Return"});
        ASSERT_TRUE(dingsEnded(5)); // OK's
    }
    // To Clipboard of item 1, with the desktop's clipboard emptied first.
    void item1ToClipboard() {
        ASSERT_NO_FATAL_FAILURE(putOnDesktopClipboard("/dev/null", ""));
        clickAt(kToClipboardX, kToolbarY);
        ASSERT_TRUE(traced("Enter file #")) << trace();
        xdotool({"type", "1"});
        xdotool({"key", "Return"});
        ASSERT_TRUE(traced(std::string("\"'") + kUrl + "' now in ClipBoard\""));
    }

    desktop::Child xvfb_;
    desktop::Child program_;
    std::optional<std::string> display_;
    fs::path work_;
};

TEST_F(XvfbClipboard, AddressesGoBothWaysWithTheDesktop) {
    ASSERT_NO_FATAL_FAILURE(startPastAbout());
    ASSERT_NO_FATAL_FAILURE(addItemFromDesktop());

    // To Clipboard of item 1 gives the desktop its address back.
    ASSERT_NO_FATAL_FAILURE(item1ToClipboard());
    std::optional<std::string> back;
    desktop::waitFor([&] {
        back = desktopClipboard();
        return back == kUrl;
    });
    EXPECT_EQ(back, kUrl);
}

// A busy desktop program answers each request for its clipboard 1.5 s late, later than SDL's
// own read waits: From Clipboard still gets its text, asking once, and the clipboard stays that
// program's.
TEST_F(XvfbClipboard, ALateOwnerStillGivesItsTextAndKeepsTheClipboard) {
    constexpr const char* kLateUrl = "ftp://late.example/slow";
    const fs::path told = work_ / "owner.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, told.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    desktop::Child owner{desktop::spawn({LATE_CLIPBOARD_OWNER, "1500", kLateUrl}, env(), &actions)};
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_GT(owner.pid, 0);
    ASSERT_TRUE(desktop::waitFor([&] {
        return desktop::occurrences(desktop::readAll(told), "owned") > 0;
    })) << "the late owner did not take the clipboard";
    ASSERT_NO_FATAL_FAILURE(startPastAbout());

    clickAt(kFromClipboardX, kToolbarY);
    const std::string taken = "\"Retreived FTP from ClipBoard!\"";
    const std::string nothing = "\"ClipBoard does NOT hold anything!\"";
    ASSERT_TRUE(desktop::waitFor([&] {
        const std::string all = trace();
        return desktop::occurrences(all, taken) + desktop::occurrences(all, nothing) > 0;
    })) << "From Clipboard did not run\n"
        << trace();
    EXPECT_EQ(desktop::occurrences(trace(), nothing), 0);
    EXPECT_EQ(desktop::occurrences(trace(), taken), 1);
    // Asked once: whether there is a text and the text itself are one answer.
    EXPECT_EQ(desktop::occurrences(desktop::readAll(told), "asked UTF8_STRING"), 1);
    EXPECT_EQ(desktop::occurrences(desktop::readAll(told), "lost"), 0)
        << "the program took the clipboard from its owner";
    EXPECT_EQ(desktopClipboard(), kLateUrl);
}

// Copy an address, quit, paste it elsewhere: at the end the program hands its text to the
// desktop's clipboard manager, which serves it from then on.
TEST_F(XvfbClipboard, AnAddressPutThereOutlivesTheProgram) {
    const fs::path told = work_ / "manager.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, told.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    desktop::Child manager{
        desktop::spawn({STAND_IN_CLIPBOARD_MANAGER, "multiple"}, env(), &actions)};
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_GT(manager.pid, 0);
    ASSERT_TRUE(desktop::waitFor([&] {
        return desktop::occurrences(desktop::readAll(told), "managing") > 0;
    })) << "the stand-in clipboard manager did not start";
    ASSERT_NO_FATAL_FAILURE(startPastAbout());
    ASSERT_NO_FATAL_FAILURE(addItemFromDesktop());
    ASSERT_NO_FATAL_FAILURE(item1ToClipboard());

    // Quit, past the question about the unsaved item.
    xdotool({"key", "alt+F4"});
    ASSERT_TRUE(traced("DATA modified in WEB INDEX & NOT saved! Are you sure?")) << trace();
    xdotool({"key", "y"});
    EXPECT_EQ(program_.waitEnd(std::chrono::seconds(40)), 0) << "the program did not end";

    EXPECT_TRUE(traced("clipboard: the clipboard manager keeps our text")) << trace();
    EXPECT_EQ(desktopClipboard(), kUrl);
    EXPECT_EQ(desktop::occurrences(desktop::readAll(told), "served UTF8_STRING"), 1)
        << desktop::readAll(told);
}

} // namespace
