// The clipboard of the SDL host is the desktop's: a real program under Xvfb exchanges texts
// with xclip, converted between Windows-1252 and UTF-8.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// A child process, killed if the test leaves it running.
class Child {
  public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Starts argv with extra environment; fd 0, 1 and 3 of the child may be given.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               int in = -1, int out = -1, int fd3 = -1) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (in >= 0) {
            posix_spawn_file_actions_adddup2(&actions, in, 0);
        }
        if (out >= 0) {
            posix_spawn_file_actions_adddup2(&actions, out, 1);
        }
        if (fd3 >= 0) {
            posix_spawn_file_actions_adddup2(&actions, fd3, 3);
        }
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> all(env);
        for (char** e = environ; *e != nullptr; ++e) {
            all.emplace_back(*e);
        }
        std::vector<char*> args, envp;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        for (const auto& e : all) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
        bool ok = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return ok;
    }
    std::optional<int> waitEnd(std::chrono::milliseconds limit) {
        for (auto waited = 0ms; waited < limit; waited += 20ms) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

  private:
    pid_t pid_ = -1;
};

std::optional<std::string> startXvfb(Child& xvfb) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    bool started =
        xvfb.start({"Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                   {}, -1, -1, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (started && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        return std::nullopt;
    }
    return ":" + number;
}

// What `xclip -o` reads from the desktop's clipboard now.
std::optional<std::string> desktopClipboard(const std::string& display) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    Child xclip;
    bool started =
        xclip.start({"xclip", "-o", "-selection", "clipboard"}, {"DISPLAY=" + display}, -1, fds[1]);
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

TEST(DesktopClipboard, TextGoesBothWaysInWindows1252) {
    if (!onPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed: the desktop clipboard is not tested";
    }
    if (!onPath("xclip")) {
        GTEST_SKIP() << "xclip is not installed: the desktop clipboard is not tested";
    }
    Child xvfb;
    auto display = startXvfb(xvfb);
    ASSERT_TRUE(display) << "Xvfb did not start";
    std::vector<std::string> env{"DISPLAY=" + *display, "SDL_AUDIODRIVER=dummy",
                                 // the desktop's own libraries keep memory to the end
                                 "ASAN_OPTIONS=detect_leaks=0"};

    fs::path got = fs::temp_directory_path() / ("clipboard-" + std::to_string(getpid()));
    fs::remove(got);
    Child program;
    ASSERT_TRUE(program.start({CLIPBOARD_PROGRAM, "--screen", "640x480", got.string()}, env));

    // The program's "caf\xE9 \x80 ok" reaches the desktop as UTF-8.
    const std::string ours = "caf\xC3\xA9 \xE2\x82\xAC ok";
    std::optional<std::string> seen;
    for (int i = 0; i < 250 && seen != ours; ++i) {
        std::this_thread::sleep_for(40ms);
        seen = desktopClipboard(*display);
    }
    ASSERT_EQ(seen.value_or("(nothing)"), ours);

    // The desktop's text comes in as Windows-1252; what that lacks (a check mark, omega)
    // becomes "?".
    int in[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    Child xclip;
    ASSERT_TRUE(xclip.start({"xclip", "-quiet", "-i", "-selection", "clipboard"},
                            {"DISPLAY=" + *display}, in[0]));
    close(in[0]);
    const std::string theirs = "na\xC3\xAFve \xE2\x9C\x93 \xCE\xA9 \xE2\x82\xAC";
    ASSERT_EQ(write(in[1], theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
    close(in[1]);

    auto code = program.waitEnd(20s);
    ASSERT_TRUE(code) << "the program never saw the desktop's text";
    ASSERT_EQ(*code, 0);
    std::ifstream file(got, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "na\xEFve ? ? \x80");
    fs::remove(got);
}

} // namespace
