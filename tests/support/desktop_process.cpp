/*
 * Starts other programs for the tests and waits for them with a limit. Processes come from spawn,
 * and the Child holding the pid owns one until waitEnd collects it or the destructor kills it. run
 * and output wait for short commands, waitFor polls a condition, and focusWindow combines polling
 * with xdotool commands until a window has the focus. startXvfb puts its process into the caller's
 * Child, so the display lives no longer than that object.
 */
#include "desktop_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktop {

using namespace std::chrono_literals;

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    // The <= ends the loop after the last directory: for "/bin:/usr/bin" (13 characters) start
    // goes 0, 5, 14.
    while (start <= dirs.size()) {
        std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

Child::~Child() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        // Collects the killed child, which would otherwise stay behind as a zombie.
        waitpid(pid, nullptr, 0);
    }
}

std::optional<int> Child::waitEnd(std::chrono::milliseconds limit) {
    for (auto waited = 0ms; waited < limit; waited += 50ms) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Once collected, the number may belong to another process, so the destructor must not
            // signal it.
            pid = -1;
            // A child ended by a signal has no exit code and counts as -1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            posix_spawn_file_actions_t* actions) {
    // The extra entries go first because getenv usually returns the first match, so they win over
    // inherited ones of the same name.
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The pointers are taken only once env is complete, since growing it would move its strings.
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
    // With this copy of the write end open, the read below would never see the end of the output,
    // even after the child has gone.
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

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int occurrences(const std::string& all, const std::string& text) {
    int n = 0;
    // Stepping by one counts overlapping matches: "aa" occurs twice in "aaa".
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
        ++n;
    }
    return n;
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    for (auto waited = 0ms; waited < limit; waited += 50ms) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    // A limit of 100 ms asks at 0, 50 and here, and a limit of zero still asks once.
    return done();
}

std::optional<std::string> focusWindow(const std::string& display, const std::string& windowClass) {
    const std::vector<std::string> env{"DISPLAY=" + display};
    std::string window;
    // A window found before it is mapped cannot take the focus yet.
    const bool focused = waitFor([&] {
        const auto found =
            output({"xdotool", "search", "--onlyvisible", "--class", "^" + windowClass + "$"}, env);
        if (!found || found->empty()) {
            return false;
        }
        window = found->substr(0, found->find('\n'));
        output({"xdotool", "windowfocus", window}, env);
        // The command prints the id with a newline; a failed one yields nothing, which equals no
        // string, so polling goes on.
        return output({"xdotool", "getwindowfocus"}, env) == window + "\n";
    });
    if (!focused) {
        return std::nullopt;
    }
    return window;
}

// Xvfb on a display it picks itself (-displayfd); the display name. -noreset: a server that
// resets when its last client leaves closes every connection still being set up, so a tool
// that looks at the display (xdotool, xclip) and ends just as the program connects would take
// the program's connection with it ("x11 not available").
std::optional<std::string> startXvfb(Child& xvfb, const std::string& size) {
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    xvfb.pid = spawn(
        {"Xvfb", "-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"},
        {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    // Blocks until Xvfb has written its number and a newline. If it ends before that, the pipe
    // reports end of file and number stays empty.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (xvfb.pid < 0 || number.empty())
        return std::nullopt;
    return ":" + number;
}

} // namespace desktop
