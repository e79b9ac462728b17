// The clipboard commands of the real SDL build under Xvfb, with the desktop's clipboard: a URL
// that a desktop tool (xclip) put there arrives in the next entry form's Address, and the
// address To Clipboard puts there is what the desktop tool reads back.
#include "desktop_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
                                       "PLATFORM_TRACE=msgbox,window,text,sound",
                                       "PLATFORM_TRACE_FILE=" + (work_ / "trace.txt").string(),
                                       "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_GT(program_.pid, 0);
    }
    std::string trace() const {
        std::ifstream in(work_ / "trace.txt");
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Waits until the trace holds the text `times` times.
    bool traced(const std::string& text, int times = 1) const {
        for (auto waited = 0ms; waited <= 15s; waited += 50ms) {
            const std::string all = trace();
            int found = 0;
            for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
                ++found;
            }
            if (found >= times) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    // Keys that come while the ding plays are taken without their characters, as on the
    // original system: each step waits for its ding to end first.
    bool dingsEnded(int count) const { return traced("ding played to its end", count); }
    // Real input through XTEST, as a keyboard and a mouse make it.
    void xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_TRUE(desktop::output(argv, env())) << args[0];
    }
    void clickAt(int x, int y) {
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    }

    desktop::Child xvfb_;
    desktop::Child program_;
    std::optional<std::string> display_;
    fs::path work_;
};

TEST_F(XvfbClipboard, AddressesGoBothWaysWithTheDesktop) {
    startProgram();
    ASSERT_TRUE(traced("About Vellory v3.0 [a WWW collection]")) << "no About box";
    auto window = desktop::output({"xdotool", "search", "--class", "^vellory30$"}, env());
    ASSERT_TRUE(window && !window->empty());
    xdotool({"windowfocus", window->substr(0, window->find('\n'))});
    xdotool({"key", "Return"});
    ASSERT_TRUE(traced("destroyed 00")); // the About box

    // A desktop tool owns the clipboard with a URL; From Clipboard takes it.
    const fs::path url = work_ / "url.txt";
    std::ofstream(url) << kUrl;
    ASSERT_EQ(desktop::run({"xclip", "-selection", "clipboard", "-i", url.string()}, env()), 0);
    clickAt(kFromClipboardX, kToolbarY);
    ASSERT_TRUE(traced("\"Retreived HTTP from ClipBoard!\"")) << "From Clipboard did not run";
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

    // To Clipboard of item 1 gives the desktop its address back.
    ASSERT_EQ(desktop::run({"xclip", "-selection", "clipboard", "-i", "/dev/null"}, env()), 0);
    clickAt(kToClipboardX, kToolbarY);
    ASSERT_TRUE(traced("Enter file #")) << trace();
    xdotool({"type", "1"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(traced(std::string("\"'") + kUrl + "' now in ClipBoard\""));
    std::optional<std::string> back;
    for (int i = 0; i < 100 && back != kUrl; ++i) {
        back = desktop::output({"xclip", "-o", "-selection", "clipboard"}, env());
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(back, kUrl);
}

} // namespace
