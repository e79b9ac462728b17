#include "kernel/dosfs/folder_watch.h"

#include "kernel/dosfs/state.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <linux/magic.h>
#include <string>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::dosfs {
namespace {

constexpr std::uint32_t watched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// File systems whose every change passes through this host's kernel, which reports it. On
// network, fuse and layered file systems another machine or layer may change a folder
// unreported: there the time stamps alone decide.
bool reportsEveryChange(const struct statfs& fs) {
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

int FolderWatch::add(int folder) {
    if (failed_ || dosState().noWatch)
        return -1;
    struct statfs fs {};
    if (fstatfs(folder, &fs) != 0 || !reportsEveryChange(fs))
        return -1;
    if (queue_.fd() < 0) {
        int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0) {
            failed_ = true;
            return -1;
        }
        queue_ = HostFile(fd);
    }
    // The descriptor's own entry in /proc names exactly the folder it holds.
    const std::string self = "/proc/self/fd/" + std::to_string(folder);
    return inotify_add_watch(queue_.fd(), self.c_str(), watched);
}

void FolderWatch::remove(int watch) {
    if (queue_.fd() >= 0 && watch >= 0)
        inotify_rm_watch(queue_.fd(), watch);
}

bool FolderWatch::drain(const Report& report) {
    if (queue_.fd() < 0)
        return true;
    constexpr std::size_t largest = sizeof(inotify_event) + NAME_MAX + 1;
    constexpr int passes = 64;
    alignas(inotify_event) char buffer[16 * largest];
    for (int pass = 0; pass < passes; ++pass) {
        ssize_t n = ::read(queue_.fd(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true; // nothing more (EAGAIN)
        for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(n);) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += sizeof event + event.len;
            if (event.mask & IN_Q_OVERFLOW)
                report(-1, Kind::Lost, {});
            else if (event.mask & IN_IGNORED)
                report(event.wd, Kind::Gone, {});
            else if (event.len > 0)
                report(event.wd, Kind::Entry, std::string_view(name, strnlen(name, event.len)));
            else
                report(event.wd, Kind::Self, {});
        }
        // A read stops early only when the queue is empty: room for one more report was left.
        if (sizeof buffer - static_cast<std::size_t>(n) >= largest)
            return true;
    }
    return false;
}

void FolderWatch::clear() {
    queue_ = HostFile();
    failed_ = false;
}

void forceNoWatch(bool on) {
    dosState().noWatch = on;
}

} // namespace platform::dosfs
