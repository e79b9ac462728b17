// Child processes and a private Xvfb for the tests that run real programs on a display.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

bool onPath(const std::string& name);

// A child process, killed if the test leaves it running.
struct Child {
    pid_t pid = -1;
    Child() = default;
    explicit Child(pid_t p) : pid(p) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();
    // The exit code once it has ended within the wait, nothing otherwise.
    std::optional<int> waitEnd(std::chrono::milliseconds limit);
};

// Starts argv with extra environment entries before the test's own.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            posix_spawn_file_actions_t* actions = nullptr);
// The exit code of a command (-1 when it did not start or end within 10 s).
int run(const std::vector<std::string>& argv, const std::vector<std::string>& env);
// What a command prints, when it succeeds.
std::optional<std::string> output(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& env);
// The whole content of a file; empty when it cannot be read.
std::string readAll(const std::filesystem::path& file);
// How many times the text occurs in all.
int occurrences(const std::string& all, const std::string& text);
// Polls every 50 ms until done() holds or the limit has passed; done()'s last answer. The
// limit only ends a wait that would never end: a loaded machine may take long for any step.
bool waitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(40));
// The first X window of the class, once it is mapped and has the input focus (without a
// window manager nobody else gives it): its id.
std::optional<std::string> focusWindow(const std::string& display, const std::string& windowClass);

// Xvfb with a screen of the size WxH on a display it picks itself (-displayfd); the display
// name.
std::optional<std::string> startXvfb(Child& xvfb, const std::string& size = "1024x768");

} // namespace desktop
