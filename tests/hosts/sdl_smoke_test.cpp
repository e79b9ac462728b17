// The real SDL build of a tiny program under Xvfb: its window opens and draws, and a close
// request (Alt+F4) ends it.
#include "desktop_process.h"
#include "dropping_display.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using desktop::Child;
using desktop::onPath;
using desktop::output;
using desktop::run;
using desktop::spawn;
using desktop::startXvfb;
using namespace std::chrono_literals;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::optional<Rgb> pixelOf(const fs::path& bmp, int x, int y) {
    SDL_Surface* s = SDL_LoadBMP(bmp.c_str());
    if (!s)
        return std::nullopt;
    std::optional<Rgb> out;
    if (x < s->w && y < s->h) {
        SDL_LockSurface(s);
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        Uint32 p = 0;
        std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        SDL_UnlockSurface(s);
        out = Rgb{r, g, b};
    }
    SDL_FreeSurface(s);
    return out;
}

// A folder of its own for the program's snapshot, removed at the end.
class SdlSmoke : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (!onPath(tool))
                GTEST_SKIP() << tool << " is not installed";
        }
        work_ = fs::temp_directory_path() /
                ("sdl-smoke-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(work_);
    }
    void TearDown() override {
        if (!work_.empty())
            fs::remove_all(work_);
    }
    fs::path snapshot() const { return work_ / "window.bmp"; }

    Child xvfb_;
    fs::path work_;
};

TEST_F(SdlSmoke, WindowOpensDrawsAndClosesOnAltF4) {
    auto display = startXvfb(xvfb_);
    ASSERT_TRUE(display) << "Xvfb did not start";
    const fs::path snapshot = this->snapshot();
    Child program{spawn({TINY_PROGRAM, "--screen", "640x480"},
                        {"DISPLAY=" + *display, "SDL_AUDIODRIVER=dummy",
                         "PLATFORM_SDL_SNAPSHOT=" + snapshot.string(),
                         // the desktop's own libraries (D-Bus, X) keep memory to the end
                         "ASAN_OPTIONS=detect_leaks=0"})};
    ASSERT_GT(program.pid, 0);

    // The window's client area (at 40,40 on the virtual screen, 300 x 200) turns red.
    std::optional<Rgb> centre, corner;
    desktop::waitFor([&] {
        centre = pixelOf(snapshot, 190, 150);
        corner = pixelOf(snapshot, 5, 5);
        return centre == Rgb{255, 0, 0};
    });
    ASSERT_TRUE(centre) << "no picture from the SDL window";
    EXPECT_EQ(*centre, (Rgb{255, 0, 0}));
    EXPECT_EQ(corner, (Rgb{0, 128, 128})); // the desktop

    std::vector<std::string> env{"DISPLAY=" + *display};
    // The host window's class is the program's name, its title the caption of the active
    // window; without a window manager the test gives it the focus itself, then presses
    // Alt+F4 as a user would.
    std::string name = fs::path(TINY_PROGRAM).filename().string();
    const auto window = desktop::focusWindow(*display, name);
    ASSERT_TRUE(window) << "no X window of the class " << name;
    EXPECT_TRUE(desktop::waitFor([&] {
        return output({"xdotool", "getwindowname", *window}, env) == "Tiny\n";
    })) << output({"xdotool", "getwindowname", *window}, env).value_or("(no name)");
    ASSERT_EQ(run({"xdotool", "key", "alt+F4"}, env), 0);
    auto code = program.waitEnd(40s);
    ASSERT_TRUE(code) << "the program did not end after Alt+F4";
    EXPECT_EQ(*code, 0);
}

// A display whose server drops the program's first connection, as one does when it resets
// because its last client (a tool that looked at it) left just then: the program asks again
// and opens its window instead of ending with "x11 not available".
TEST_F(SdlSmoke, ADisplayThatDropsTheFirstConnectionIsAskedAgain) {
    auto real = startXvfb(xvfb_);
    ASSERT_TRUE(real) << "Xvfb did not start";
    desktop::DroppingDisplay display(*real);
    ASSERT_TRUE(display.name()) << "no free display number for the dropping display";

    const fs::path snapshot = this->snapshot();
    Child program{
        spawn({TINY_PROGRAM, "--screen", "640x480"},
              {"DISPLAY=" + *display.name(), "SDL_AUDIODRIVER=dummy",
               "PLATFORM_SDL_SNAPSHOT=" + snapshot.string(), "ASAN_OPTIONS=detect_leaks=0"})};
    ASSERT_GT(program.pid, 0);
    std::optional<Rgb> centre;
    std::optional<int> ended;
    desktop::waitFor([&] {
        centre = pixelOf(snapshot, 190, 150);
        ended = program.waitEnd(50ms);
        return centre == Rgb{255, 0, 0} || ended;
    });
    EXPECT_FALSE(ended) << "the program ended with " << ended.value_or(-1);
    EXPECT_EQ(centre, (Rgb{255, 0, 0})) << "no picture from the SDL window";
}

// The snapshot is written beside the program, never in its way: while its file cannot be
// written yet (a pipe nobody reads), the program still answers Alt+F4 and its window goes.
TEST_F(SdlSmoke, ASnapshotThatCannotBeWrittenDoesNotHoldTheProgram) {
    auto display = startXvfb(xvfb_);
    ASSERT_TRUE(display) << "Xvfb did not start";
    const fs::path snapshot = this->snapshot();
    const std::string pipe = snapshot.string() + ".tmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Child program{
        spawn({TINY_PROGRAM, "--screen", "640x480"},
              {"DISPLAY=" + *display, "SDL_AUDIODRIVER=dummy",
               "PLATFORM_SDL_SNAPSHOT=" + snapshot.string(), "ASAN_OPTIONS=detect_leaks=0"})};
    ASSERT_GT(program.pid, 0);
    std::vector<std::string> env{"DISPLAY=" + *display};
    std::string name = fs::path(TINY_PROGRAM).filename().string();
    const auto window = desktop::focusWindow(*display, name);
    ASSERT_TRUE(window) << "no X window of the class " << name;
    ASSERT_EQ(run({"xdotool", "key", "alt+F4"}, env), 0);
    EXPECT_TRUE(desktop::waitFor(
        [&] {
            return !output({"xdotool", "search", "--class", name}, env);
        },
        20s))
        << "the window stayed while its snapshot waited";
    // A reader for the pipe lets the last picture go, and the program end.
    int fd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::optional<int> code;
    char buffer[65536];
    desktop::waitFor([&] {
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        code = program.waitEnd(20ms);
        return code.has_value();
    });
    close(fd);
    EXPECT_EQ(code, 0);
}

} // namespace
