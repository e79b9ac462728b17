#include "host_command.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

struct Child {
    pid_t pid = -1;
    int fd = -1; // our end of the pipe
};

// stdinPipe: the child reads what we write; otherwise we read what it writes.
std::optional<Child> spawn(const std::vector<std::string>& argv, bool stdinPipe) {
    int fds[2];
    if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int childEnd = stdinPipe ? fds[0] : fds[1];
    posix_spawn_file_actions_adddup2(&actions, childEnd, stdinPipe ? 0 : 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!stdinPipe)
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(childEnd);
    int ours = stdinPipe ? fds[1] : fds[0];
    if (rc != 0) {
        close(ours);
        return std::nullopt;
    }
    return Child{pid, ours};
}

bool succeeded(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::optional<std::string> runForOutput(const std::vector<std::string>& argv) {
    auto child = spawn(argv, false);
    if (!child)
        return std::nullopt;
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = read(child->fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(child->fd);
    if (!succeeded(child->pid))
        return std::nullopt;
    return out;
}

bool runWithInput(const std::vector<std::string>& argv, const std::string& input) {
    auto child = spawn(argv, true);
    if (!child)
        return false;
    // A reader that goes away must not kill us.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    std::size_t done = 0;
    while (done < input.size()) {
        ssize_t n = write(child->fd, input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    close(child->fd);
    sigaction(SIGPIPE, &previous, nullptr);
    return succeeded(child->pid) && done == input.size();
}

} // namespace platform
