// The real SDL build of a tiny program under Xvfb: its window opens and draws, and a close
// request (Alt+F4) ends it.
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
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// A child process that is killed if the test leaves it running.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The exit code once it has ended within the wait, nothing otherwise.
    std::optional<int> waitEnd(std::chrono::milliseconds limit) {
        for (auto waited = 0ms; waited < limit; waited += 50ms) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }
};

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), envp.data()) != 0)
        return -1;
    return pid;
}

int run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Child c{spawn(argv, env)};
    if (c.pid < 0)
        return -1;
    return c.waitEnd(10s).value_or(-1);
}

// What a command prints, when it succeeds.
std::optional<std::string> output(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    Child c{spawn(argv, env, &actions)};
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    if (c.pid < 0 || c.waitEnd(10s).value_or(-1) != 0)
        return std::nullopt;
    return text;
}

// Xvfb on a display it picks itself (-displayfd); the display name.
std::optional<std::string> startXvfb(Child& xvfb) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    xvfb.pid = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                     {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (xvfb.pid < 0 || number.empty())
        return std::nullopt;
    return ":" + number;
}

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

TEST(SdlSmoke, WindowOpensDrawsAndClosesOnAltF4) {
    if (!onPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed";
    if (!onPath("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    Child xvfb;
    auto display = startXvfb(xvfb);
    ASSERT_TRUE(display) << "Xvfb did not start";

    fs::path work = fs::temp_directory_path() / ("sdl-smoke-" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::path snapshot = work / "window.bmp";
    Child program{spawn({TINY_PROGRAM, "--screen", "640x480"},
                        {"DISPLAY=" + *display, "SDL_AUDIODRIVER=dummy",
                         "PLATFORM_SDL_SNAPSHOT=" + snapshot.string(),
                         // the desktop's own libraries (D-Bus, X) keep memory to the end
                         "ASAN_OPTIONS=detect_leaks=0"})};
    ASSERT_GT(program.pid, 0);

    // The window's client area (at 40,40 on the virtual screen, 300 x 200) turns red.
    std::optional<Rgb> centre, desktop;
    for (int i = 0; i < 200 && !(centre && *centre == Rgb{255, 0, 0}); ++i) {
        std::this_thread::sleep_for(50ms);
        centre = pixelOf(snapshot, 190, 150);
        desktop = pixelOf(snapshot, 5, 5);
    }
    ASSERT_TRUE(centre) << "no picture from the SDL window";
    EXPECT_EQ(*centre, (Rgb{255, 0, 0}));
    EXPECT_EQ(desktop, (Rgb{0, 128, 128}));

    std::vector<std::string> env{"DISPLAY=" + *display};
    // The host window is named after the program; without a window manager the test gives
    // it the focus itself, then presses Alt+F4 as a user would.
    std::string name = fs::path(TINY_PROGRAM).filename().string();
    auto id = output({"xdotool", "search", "--name", "^" + name + "$"}, env);
    ASSERT_TRUE(id && !id->empty()) << "no X window named " << name;
    std::string window = id->substr(0, id->find('\n'));
    ASSERT_EQ(run({"xdotool", "windowfocus", window}, env), 0);
    ASSERT_EQ(run({"xdotool", "key", "alt+F4"}, env), 0);
    auto code = program.waitEnd(15s);
    ASSERT_TRUE(code) << "the program did not end after Alt+F4";
    EXPECT_EQ(*code, 0);
    fs::remove_all(work);
}

} // namespace
