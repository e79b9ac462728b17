// Acting on directory entries: delete, rename, make and remove folders, attributes, and
// the free space of a drive.
#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/current.h"
#include "kernel/dosfs/errors.h"
#include "kernel/dosfs/faults.h"
#include "kernel/dosfs/file_trace.h"
#include "kernel/dosfs/resolve.h"
#include "kernel/dosfs/state.h"
#include "platform/trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::dosfs {
namespace {

bool startsWithFolder(const std::string& path, const std::string& folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

// An entry the handle table has open (a file), or one that holds open files (a folder).
bool inUse(const Location& location) {
    std::string path = location.hostPath();
    bool folder = location.entry && (location.entry->attributes & dos::Folder);
    struct stat st {};
    bool known = !folder && !location.entry->isLink && lstat(path.c_str(), &st) == 0;
    for (const auto& file : dosState().files) {
        if (!file)
            continue;
        if (folder && startsWithFolder(file->hostFolder, path))
            return true;
        if (known && file->device == st.st_dev && file->inode == st.st_ino)
            return true;
    }
    return false;
}

int hostRename(const std::string& from, const std::string& to) {
    if (int fault = takeFault(HostCall::Rename)) {
        errno = fault;
        return -1;
    }
#ifdef SYS_renameat2
    constexpr unsigned renameNoReplace = 1;
    long result =
        syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), renameNoReplace);
    if (result == 0 || (errno != EINVAL && errno != ENOSYS))
        return static_cast<int>(result);
#endif
    // A file system without the no-replace rename: look first.
    struct stat st {};
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

bool isPrefix(const std::vector<std::string>& prefix, const std::vector<std::string>& parts) {
    return prefix.size() <= parts.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

// The attributes of a folder named by itself (root, "." or "..").
std::optional<BYTE> selfAttributes(const Location& location) {
    struct stat st {};
    if (stat(location.hostPath().c_str(), &st) != 0)
        return std::nullopt;
    BYTE attributes = dos::Folder;
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= dos::ReadOnly;
    return attributes;
}

} // namespace
} // namespace platform::dosfs

namespace dos {

using namespace platform::dosfs;

bool remove(std::string_view path) {
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location)
        return fail(error);
    if (location->isSelf())
        return fail(AccessDenied);
    if (!refreshEntry(*location))
        return fail(FileNotFound);
    if (location->entry->attributes & (Folder | ReadOnly))
        return fail(AccessDenied);
    if (inUse(*location))
        return fail(SharingViolation);
    int fault = takeFault(HostCall::Unlink);
    if (fault || ::unlink(location->hostPath().c_str()) != 0)
        return fail(dosErrorOf(fault ? fault : errno, HostOp::Remove));
    dosState().cache.invalidate(location->hostFolder());
    traceFileEvent("delete", path);
    succeed();
    return true;
}

bool rename(std::string_view from, std::string_view to) {
    int error = 0;
    std::optional<Location> source = resolvePath(from, Need::Existing, error);
    if (!source)
        return fail(error);
    std::optional<Location> target = resolvePath(to, Need::MayBeNew, error);
    if (!target)
        return fail(error);
    if (source->isSelf() || target->isSelf())
        return fail(AccessDenied);
    if (source->drive != target->drive)
        return fail(NotSameDevice);
    std::string targetPath = target->hostPath();
    if (!target->isNew) {
        if (target->hostParts != source->hostParts)
            return fail(FileExists);
        // The same entry under another spelling: only its letter case changes.
        std::optional<DosPath> split = splitDosPath(to, error);
        std::optional<std::string> spelled =
            ansiToHost(split && !split->parts.empty() ? split->parts.back() : std::string());
        if (!spelled || spelled->empty() || *spelled == source->hostParts.back()) {
            succeed();
            return true;
        }
        std::vector<std::string> parts = source->hostParts;
        parts.back() = *spelled;
        targetPath = hostPathOf(*driveAt(source->drive), parts);
    }
    bool folder = (source->entry->attributes & Folder) != 0;
    if (folder && isPrefix(source->hostParts, target->hostParts))
        return fail(AccessDenied); // into itself
    if (holdsCurrentFolder(source->drive, source->hostParts))
        return fail(CurrentFolder);
    if (inUse(*source))
        return fail(SharingViolation);
    if (hostRename(source->hostPath(), targetPath) != 0)
        return fail(dosErrorOf(errno, HostOp::Rename));
    dosState().cache.invalidate(source->hostFolder());
    dosState().cache.invalidate(target->hostFolder());
    if (folder)
        dosState().cache.invalidate(source->hostPath());
    if (fileTraceOn())
        traceFileEvent("rename", from, "to " + platform::traceQuote(tracedPath(to)));
    succeed();
    return true;
}

bool makeFolder(std::string_view path) {
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::MayBeNew, error);
    if (!location)
        return fail(error);
    if (location->isSelf())
        return fail(AccessDenied);
    if (!location->isNew)
        return fail(FileExists);
    int fault = takeFault(HostCall::MakeFolder);
    if (fault || ::mkdir(location->hostPath().c_str(), 0777) != 0)
        return fail(dosErrorOf(fault ? fault : errno, HostOp::MakeFolder));
    dosState().cache.invalidate(location->hostFolder());
    traceFileEvent("make folder", path);
    succeed();
    return true;
}

bool removeFolder(std::string_view path) {
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location)
        return fail(error);
    if (location->hostParts.empty())
        return fail(AccessDenied); // a root
    if (isCurrentFolder(location->drive, location->hostParts))
        return fail(CurrentFolder);
    std::optional<BYTE> attributes =
        location->isSelf()
            ? selfAttributes(*location)
            : (refreshEntry(*location) ? std::optional<BYTE>(location->entry->attributes)
                                       : std::nullopt);
    if (!attributes || (*attributes & Folder) == 0)
        return fail(PathNotFound);
    if (*attributes & ReadOnly)
        return fail(AccessDenied);
    std::string hostPath = location->hostPath();
    for (const auto& file : dosState().files)
        if (file && startsWithFolder(file->hostFolder, hostPath))
            return fail(SharingViolation);
    int fault = takeFault(HostCall::RemoveFolder);
    if (fault || ::rmdir(hostPath.c_str()) != 0)
        return fail(dosErrorOf(fault ? fault : errno, HostOp::RemoveFolder));
    std::vector<std::string> parent = location->hostParts;
    parent.pop_back();
    dosState().cache.invalidate(hostPathOf(*driveAt(location->drive), parent));
    dosState().cache.invalidate(hostPath);
    traceFileEvent("remove folder", path);
    succeed();
    return true;
}

std::optional<BYTE> getAttributes(std::string_view path) {
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location) {
        fail(error);
        return std::nullopt;
    }
    std::optional<BYTE> attributes;
    if (location->isSelf())
        attributes = selfAttributes(*location);
    else if (refreshEntry(*location))
        attributes = location->entry->attributes;
    if (!attributes) {
        fail(FileNotFound);
        return std::nullopt;
    }
    succeed();
    return attributes;
}

bool setAttributes(std::string_view path, BYTE attributes) {
    if (attributes & ~AllEntries)
        return fail(InvalidParameter);
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location)
        return fail(error);
    if (location->hostParts.empty() || (attributes & VolumeLabel))
        return fail(AccessDenied);
    std::optional<BYTE> current;
    if (location->isSelf())
        current = selfAttributes(*location);
    else if (refreshEntry(*location))
        current = location->entry->attributes;
    if (!current)
        return fail(FileNotFound);
    if ((attributes & Folder) && !(*current & Folder))
        return fail(AccessDenied);
    if (location->entry && location->entry->leavesDrive)
        return fail(AccessDenied);
    std::string hostPath = location->hostPath();
    struct stat st {};
    if (stat(hostPath.c_str(), &st) != 0)
        return fail(dosErrorOf(errno, HostOp::Attributes));
    // Read-only is the owner's write permission; the other bits have no home on the host.
    mode_t mode = st.st_mode & 07777;
    if (attributes & ReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else if ((mode & S_IWUSR) == 0)
        mode |= S_IWUSR;
    int fault = takeFault(HostCall::Chmod);
    if (fault || ::chmod(hostPath.c_str(), mode) != 0)
        return fail(dosErrorOf(fault ? fault : errno, HostOp::Attributes));
    dosState().cache.invalidate(location->hostFolder());
    succeed();
    return true;
}

std::optional<DiskSpace> diskSpace(char drive) {
    const Drive* d = driveAt(driveIndex(drive));
    if (!d) {
        fail(InvalidDrive);
        return std::nullopt;
    }
    struct statvfs vfs {};
    int fault = takeFault(HostCall::Space);
    if (fault || statvfs(d->root.c_str(), &vfs) != 0) {
        fail(dosErrorOf(fault ? fault : errno, HostOp::Space));
        return std::nullopt;
    }
    DiskSpace space;
    std::uint64_t clusterBytes = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    if (clusterBytes == 0)
        clusterBytes = 512;
    space.freeBytes = static_cast<std::uint64_t>(vfs.f_bavail) * clusterBytes;
    if (const auto& injected = dosState().injectedFree[static_cast<std::size_t>(driveIndex(drive))])
        space.freeBytes = *injected;
    space.totalBytes = static_cast<std::uint64_t>(vfs.f_blocks) * clusterBytes;
    space.bytesPerSector = 512;
    space.sectorsPerCluster = static_cast<DWORD>(std::max<std::uint64_t>(1, clusterBytes / 512));
    std::uint64_t clusterSize = std::uint64_t{space.bytesPerSector} * space.sectorsPerCluster;
    space.freeClusters = space.freeBytes / clusterSize;
    space.totalClusters = space.totalBytes / clusterSize;
    succeed();
    return space;
}

std::optional<std::uint64_t> diskFree(char drive) {
    std::optional<DiskSpace> space = diskSpace(drive);
    if (!space)
        return std::nullopt;
    return space->freeBytes;
}

} // namespace dos
