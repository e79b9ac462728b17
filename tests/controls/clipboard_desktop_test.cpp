// The clipboard of the SDL host is the desktop's: a real program under Xvfb exchanges texts
// with xclip, converted between Windows-1252 and UTF-8, and takes them from a program that
// offers ISO 8859-1 only.
#include "desktop_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using desktop::Child;

// Starts argv with extra environment into the child; its standard input and output may be
// given, its errors go nowhere.
bool start(Child& child, const std::vector<std::string>& argv, const std::vector<std::string>& env,
           int in = -1, int out = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) {
        posix_spawn_file_actions_adddup2(&actions, in, 0);
    }
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    child.pid = desktop::spawn(argv, env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return child.pid > 0;
}

// What `xclip -o` reads from the desktop's clipboard now.
std::optional<std::string> desktopClipboard(const std::string& display) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    Child xclip;
    bool started = start(xclip, {"xclip", "-o", "-selection", "clipboard"}, {"DISPLAY=" + display},
                         -1, fds[1]);
    close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; started && (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (!started || xclip.waitEnd(5s).value_or(-1) != 0) {
        return std::nullopt;
    }
    return text;
}

const std::vector<std::string> kXclipIn{"xclip", "-quiet", "-i", "-selection", "clipboard"};

class DesktopClipboard : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xclip"}) {
            if (!desktop::onPath(tool)) {
                GTEST_SKIP() << tool << " is not installed: the desktop clipboard is not tested";
            }
        }
        display_ = desktop::startXvfb(xvfb_, "800x600");
        ASSERT_TRUE(display_) << "Xvfb did not start";
        got_ = fs::temp_directory_path() / ("clipboard-" + std::to_string(getpid()));
        fs::remove(got_);
        ASSERT_TRUE(start(program_, {CLIPBOARD_PROGRAM, "--screen", "640x480", got_.string()},
                          {"DISPLAY=" + *display_, "SDL_AUDIODRIVER=dummy",
                           // the desktop's own libraries keep memory to the end
                           "ASAN_OPTIONS=detect_leaks=0"}));
    }
    void TearDown() override { fs::remove(got_); }

    // Waits until the desktop reads the program's text.
    void desktopSees(const std::string& text) {
        std::optional<std::string> seen;
        for (int i = 0; i < 250 && seen != text; ++i) {
            std::this_thread::sleep_for(40ms);
            seen = desktopClipboard(*display_);
        }
        if (seen != text) {
            auto end = program_.waitEnd(20ms);
            FAIL() << "the desktop reads " << seen.value_or("(nothing)") << "; the program "
                   << (end ? "ended with " + std::to_string(*end) : "still runs");
        }
    }
    // A desktop tool takes the clipboard (with the input on its standard input); what the
    // program read from it.
    std::string programTakes(const std::vector<std::string>& tool, const std::string& input = {}) {
        int in[2];
        if (pipe2(in, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe";
            return {};
        }
        bool started = start(tool_, tool, {"DISPLAY=" + *display_}, in[0]);
        close(in[0]);
        EXPECT_TRUE(started);
        for (std::size_t at = 0; started && at < input.size();) {
            ssize_t n = write(in[1], input.data() + at, input.size() - at);
            if (n <= 0) {
                break;
            }
            at += static_cast<std::size_t>(n);
        }
        close(in[1]);
        auto code = program_.waitEnd(20s);
        EXPECT_TRUE(code) << "the program never saw the desktop's text";
        EXPECT_EQ(code.value_or(-1), 0);
        std::ifstream file(got_, std::ios::binary);
        return {(std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()};
    }

    Child xvfb_;
    Child program_;
    Child tool_;
    std::optional<std::string> display_;
    fs::path got_;
};

TEST_F(DesktopClipboard, TextGoesBothWaysInWindows1252) {
    // The program's "caf\xE9 \x80 ok" reaches the desktop as UTF-8.
    ASSERT_NO_FATAL_FAILURE(desktopSees("caf\xC3\xA9 \xE2\x82\xAC ok"));

    // The desktop's text comes in as Windows-1252; what that lacks (a check mark, omega)
    // becomes "?".
    EXPECT_EQ(programTakes(kXclipIn, "na\xC3\xAFve \xE2\x9C\x93 \xCE\xA9 \xE2\x82\xAC"),
              "na\xEFve ? ? \x80");
}

// A program older than UTF-8 offers only STRING, in ISO 8859-1: its text comes in all the same.
TEST_F(DesktopClipboard, ALatin1OnlyOwnerIsAskedForString) {
    ASSERT_NO_FATAL_FAILURE(desktopSees("caf\xC3\xA9 \xE2\x82\xAC ok"));
    EXPECT_EQ(programTakes({LATE_CLIPBOARD_OWNER, "0", "na\xEFve \xE0 la carte", "STRING"}),
              "na\xEFve \xE0 la carte");
}

// xclip given a picture answers every request with its bytes, labelled as a picture: no text
// comes from it, so the program goes on to the text that follows.
TEST_F(DesktopClipboard, AnOwnerOfAPictureGivesNoText) {
    ASSERT_NO_FATAL_FAILURE(desktopSees("caf\xC3\xA9 \xE2\x82\xAC ok"));
    int in[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    Child picture;
    const bool started =
        start(picture, {"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", "image/png"},
              {"DISPLAY=" + *display_}, in[0]);
    close(in[0]);
    const std::string png = "\x89PNG\r\n\x1a\n picture bytes";
    EXPECT_EQ(write(in[1], png.data(), png.size()), static_cast<ssize_t>(png.size()));
    close(in[1]);
    ASSERT_TRUE(started);
    ASSERT_TRUE(desktop::waitFor([&] {
        auto targets = desktop::output({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"},
                                       {"DISPLAY=" + *display_});
        return targets && targets->find("image/png") != std::string::npos;
    }));
    // Time for the program to look at the picture's owner, as it looks all the time.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(programTakes(kXclipIn, "after the picture"), "after the picture");
}

// xclip sends a text larger than one request of the display (about 1 MB on Xvfb) in pieces.
TEST_F(DesktopClipboard, ALargeTextComesWhole) {
    ASSERT_NO_FATAL_FAILURE(desktopSees("caf\xC3\xA9 \xE2\x82\xAC ok"));
    std::string large;
    for (int line = 0; large.size() < 3'000'000; ++line) {
        large += "http://large.example/" + std::to_string(line) + "\r\n";
    }
    const std::string taken = programTakes(kXclipIn, large);
    EXPECT_EQ(taken.size(), large.size());
    EXPECT_TRUE(taken == large)
        << "the text differs from its "
        << std::mismatch(taken.begin(), taken.end(), large.begin(), large.end()).first -
               taken.begin()
        << "th byte on";
}

} // namespace
