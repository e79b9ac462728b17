#include "kernel/dosfs/beneath.h"

#include "kernel/dosfs/folder_scan.h"
#include "kernel/dosfs/state.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace platform::dosfs {
namespace {

constexpr int linkLimit = 40; // as the kernel allows
constexpr int raceRetries = 8;

std::deque<std::string> componentsOf(std::string_view path) {
    std::deque<std::string> parts;
    std::size_t pos = 0;
    while (pos < path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > pos)
            parts.emplace_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

std::optional<std::string> linkText(int folder, const char* name) {
    char buffer[PATH_MAX];
    ssize_t n = readlinkat(folder, name, buffer, sizeof buffer);
    if (n < 0 || n == static_cast<ssize_t>(sizeof buffer))
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(n));
}

// A walk that reads every link itself: each step is an *at call without following links on
// the folder reached so far, ".." pops what this walk entered, and a link's text is walked
// as part of the path (an absolute one only when it names a place below the root).
class ComponentWalk {
  public:
    ComponentWalk(const DriveRoot& root, int& hostError) : root_(root), error_(hostError) {}

    HostFile open(std::string_view relative, int flags, mode_t mode) {
        pending_ = componentsOf(relative);
        if (!enterRoot())
            return {};
        bool followLast = (flags & O_NOFOLLOW) == 0;
        int retries = 0;
        while (!pending_.empty()) {
            std::string part = std::move(pending_.front());
            pending_.pop_front();
            bool last = pending_.empty();
            if (part == ".") {
                if (last)
                    return openHere(flags);
                continue;
            }
            if (part == "..") {
                if (stack_.size() == 1)
                    return failWith(EXDEV);
                stack_.pop_back();
                if (last)
                    return openHere(flags);
                continue;
            }
            int folder = stack_.back().fd();
            if (!last) {
                HostFile step(openat(folder, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
                struct stat st {};
                if (step.fd() < 0 || fstat(step.fd(), &st) != 0)
                    return failWith(errno);
                if (S_ISLNK(st.st_mode)) {
                    if (!followLink(step.fd(), ""))
                        return {};
                    continue;
                }
                if (!S_ISDIR(st.st_mode))
                    return failWith(ENOTDIR);
                stack_.push_back(std::move(step));
                continue;
            }
            HostFile end(openat(folder, part.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
            int openError = errno;
            if (end.fd() >= 0 && (flags & O_PATH) && followLast) {
                struct stat st {};
                if (fstat(end.fd(), &st) == 0 && S_ISLNK(st.st_mode)) {
                    if (!followLink(end.fd(), ""))
                        return {};
                    continue;
                }
            }
            if (end.fd() >= 0)
                return end;
            if (!followLast || (openError != ELOOP && openError != ENOTDIR))
                return failWith(openError);
            // The name is a link: walk its text, or try again if it just stopped being one.
            std::optional<std::string> text = linkText(folder, part.c_str());
            if (!text) {
                if ((openError == ENOTDIR && errno == EINVAL) || ++retries > raceRetries)
                    return failWith(openError);
                pending_.push_front(std::move(part));
                continue;
            }
            if (!splice(*text))
                return {};
        }
        return openHere(flags);
    }

  private:
    bool enterRoot() {
        stack_.clear();
        stack_.emplace_back(openat(root_.fd(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (stack_.back().fd() < 0) {
            error_ = errno;
            return false;
        }
        return true;
    }

    HostFile openHere(int flags) {
        flags &= ~(O_CREAT | O_EXCL | O_TRUNC | O_NOFOLLOW);
        HostFile here(openat(stack_.back().fd(), ".", flags | O_CLOEXEC));
        if (here.fd() < 0)
            error_ = errno;
        return here;
    }

    HostFile failWith(int error) {
        error_ = error;
        return {};
    }

    bool followLink(int link, const char* name) {
        std::optional<std::string> text = linkText(link, name);
        if (!text) {
            error_ = errno ? errno : ENAMETOOLONG;
            return false;
        }
        return splice(*text);
    }

    bool splice(const std::string& text) {
        if (++links_ > linkLimit) {
            error_ = ELOOP;
            return false;
        }
        if (text.empty()) {
            error_ = ENOENT;
            return false;
        }
        std::string_view rest = text;
        if (text.front() == '/') {
            if (!isInside(text, root_.realRoot)) {
                error_ = EXDEV;
                return false;
            }
            rest.remove_prefix(root_.realRoot == "/" ? 0 : root_.realRoot.size());
            if (!enterRoot())
                return false;
        }
        std::deque<std::string> parts = componentsOf(rest);
        if (parts.empty())
            parts.emplace_back(".");
        pending_.insert(pending_.begin(), parts.begin(), parts.end());
        return true;
    }

    const DriveRoot& root_;
    int& error_;
    std::vector<HostFile> stack_;
    std::deque<std::string> pending_;
    int links_ = 0;
};

// -1 with errno ENOSYS where the kernel has no openat2.
int openat2Beneath(const DriveRoot& root, const char* path, int flags, mode_t mode) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) ? mode : 0;
    // Below "/" an absolute link means what it says; elsewhere it is walked by hand.
    how.resolve =
        RESOLVE_NO_MAGICLINKS | (root.realRoot == "/" ? RESOLVE_IN_ROOT : RESOLVE_BENEATH);
    return static_cast<int>(syscall(SYS_openat2, root.fd(), path, &how, sizeof how));
}

} // namespace

HostFile openBeneath(const DriveRoot& root, std::string_view relative, int flags, int& hostError,
                     mode_t mode) {
    DosState& state = dosState();
    if (!state.componentWalk && !state.noOpenat2) {
        std::string path = relative.empty() ? std::string(".") : std::string(relative);
        for (int attempt = 0; attempt < raceRetries; ++attempt) {
            int fd = openat2Beneath(root, path.c_str(), flags, mode);
            if (fd >= 0)
                return HostFile(fd);
            if (errno == EAGAIN)
                continue; // a rename or mount raced the walk
            if (errno == ENOSYS) {
                state.noOpenat2 = true;
                break;
            }
            if (errno != EXDEV) {
                hostError = errno;
                return {};
            }
            break; // an absolute link, or a way out: the walk tells which
        }
    }
    return ComponentWalk(root, hostError).open(relative, flags, mode);
}

void forceComponentWalk(bool on) {
    dosState().componentWalk = on;
}

} // namespace platform::dosfs
