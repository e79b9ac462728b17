// Acting on directory entries: delete, rename, make and remove folders, attributes, and
// the free space of a drive.
#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/current.h"
#include "kernel/dosfs/devices.h"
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

#ifndef SYS_fchmodat2
constexpr long SYS_fchmodat2 = 452;
#endif

bool startsWithFolder(const std::string& path, const std::string& folder) {
    return folder.empty() || path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

bool holdsOpenFiles(int drive, const std::string& folder) {
    for (const auto& file : dosState().files)
        if (file && file->kind == Device::None && file->drive == drive &&
            startsWithFolder(file->folder, folder))
            return true;
    return false;
}

// An entry the handle table has open (a file), or one that holds open files (a folder).
bool inUse(const Location& location) {
    bool folder = location.entry && (location.entry->attributes & dos::Folder);
    if (folder)
        return holdsOpenFiles(location.drive, location.relative());
    struct stat st {};
    if (location.entry->isLink ||
        fstatat(location.parentFd(), location.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return isOpenHere(st.st_dev, st.st_ino);
}

int hostRename(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
    if (int fault = takeFault(HostCall::Rename)) {
        errno = fault;
        return -1;
    }
#ifdef SYS_renameat2
    constexpr unsigned renameNoReplace = 1;
    long result =
        syscall(SYS_renameat2, fromFolder, from.c_str(), toFolder, to.c_str(), renameNoReplace);
    if (result == 0 || (errno != EINVAL && errno != ENOSYS))
        return static_cast<int>(result);
#endif
    // A file system without the no-replace rename: look first.
    struct stat st {};
    if (fstatat(toFolder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str());
}

bool isPrefix(const std::vector<std::string>& prefix, const std::vector<std::string>& parts) {
    return prefix.size() <= parts.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

// The attributes of a folder named by itself (root, "." or ".."), as it is now.
std::optional<BYTE> selfAttributes(const Location& location, int& error) {
    int hostError = 0;
    HostFile folder = openLocation(location, O_PATH | O_DIRECTORY, hostError);
    struct stat st {};
    if (folder.fd() < 0 || fstat(folder.fd(), &st) != 0) {
        error = walkError(hostError ? hostError : errno);
        return std::nullopt;
    }
    BYTE attributes = dos::Folder;
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= dos::ReadOnly;
    return attributes;
}

// Changes the mode of what the location reaches (a link inside the drive: its target)
// through a descriptor, so that nothing swapped in meanwhile is changed instead.
int changeMode(const Location& location, mode_t mode) {
    int hostError = 0;
    HostFile target = openLocation(location, O_PATH, hostError);
    if (target.fd() < 0)
        return hostError;
    if (syscall(SYS_fchmodat2, target.fd(), "", mode, AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
        return errno;
    std::string self = "/proc/self/fd/" + std::to_string(target.fd());
    return ::chmod(self.c_str(), mode) == 0 ? 0 : errno;
}

} // namespace
} // namespace platform::dosfs

namespace dos {

using namespace platform::dosfs;

bool remove(std::string_view path) {
    if (isDevice(path))
        return fail(AccessDenied);
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location)
        return fail(error);
    if (location->isSelf())
        return fail(AccessDenied);
    if (!refreshEntry(*location))
        return fail(FileNotFound);
    // The bits a link shows are its target's; the link itself may go.
    if (!location->entry->isLink && (location->entry->attributes & (Folder | ReadOnly)))
        return fail(AccessDenied);
    if (inUse(*location))
        return fail(SharingViolation);
    int fault = takeFault(HostCall::Unlink);
    if (fault || ::unlinkat(location->parentFd(), location->name().c_str(), 0) != 0)
        return fail(dosErrorOf(fault ? fault : errno, HostOp::Remove));
    entryChanged(*location);
    traceFileEvent("delete", path);
    succeed();
    return true;
}

bool rename(std::string_view from, std::string_view to) {
    if (isDevice(from) || isDevice(to))
        return fail(AccessDenied);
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
    std::string targetName = target->name();
    int targetFolder = target->parentFd();
    if (!target->isNew) {
        if (target->hostParts != source->hostParts)
            return fail(FileExists);
        // The same entry under another spelling: only its letter case changes.
        std::optional<DosPath> split = splitDosPath(to, error);
        std::optional<std::string> spelled =
            ansiToHost(split && !split->parts.empty() ? split->parts.back() : std::string());
        if (!spelled || spelled->empty() || *spelled == source->name()) {
            succeed();
            return true;
        }
        targetName = *spelled;
        targetFolder = source->parentFd();
    }
    bool folder = (source->entry->attributes & Folder) != 0;
    if (folder && isPrefix(source->hostParts, target->hostParts))
        return fail(AccessDenied); // into itself
    if (holdsCurrentFolder(source->drive, source->hostParts))
        return fail(CurrentFolder);
    if (inUse(*source))
        return fail(SharingViolation);
    if (hostRename(source->parentFd(), source->name(), targetFolder, targetName) != 0)
        return fail(dosErrorOf(errno, HostOp::Rename));
    entryChanged(*source);
    entryChanged(*target, targetName);
    if (fileTraceOn())
        traceFileEvent("rename", from, "to " + platform::traceQuote(tracedPath(to)));
    succeed();
    return true;
}

bool makeFolder(std::string_view path) {
    if (isDevice(path))
        return fail(AccessDenied);
    int error = 0;
    std::optional<Location> location = resolveNewName(path, error);
    if (!location)
        return fail(error);
    int fault = takeFault(HostCall::MakeFolder);
    if (fault || ::mkdirat(location->parentFd(), location->name().c_str(), 0777) != 0)
        return fail(dosErrorOf(fault ? fault : errno, HostOp::MakeFolder));
    entryChanged(*location);
    traceFileEvent("make folder", path);
    succeed();
    return true;
}

bool removeFolder(std::string_view path) {
    if (isDevice(path))
        return fail(AccessDenied);
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location)
        return fail(error);
    if (location->isRoot())
        return fail(AccessDenied);
    if (isCurrentFolder(location->drive, location->hostParts))
        return fail(CurrentFolder);
    error = PathNotFound;
    std::optional<BYTE> attributes =
        location->isSelf()
            ? selfAttributes(*location, error)
            : (refreshEntry(*location) ? std::optional<BYTE>(location->entry->attributes)
                                       : std::nullopt);
    if (!attributes || (*attributes & Folder) == 0)
        return fail(error);
    if (*attributes & ReadOnly)
        return fail(AccessDenied);
    if (holdsOpenFiles(location->drive, location->relative()))
        return fail(SharingViolation);
    // A link to a folder goes itself; what it points to stays.
    bool link = location->entry && location->entry->isLink;
    int fault = takeFault(HostCall::RemoveFolder);
    if (fault ||
        ::unlinkat(location->parentFd(), location->name().c_str(), link ? 0 : AT_REMOVEDIR) != 0)
        return fail(dosErrorOf(fault ? fault : errno, HostOp::RemoveFolder));
    entryChanged(*location);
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
    error = FileNotFound;
    if (location->isSelf())
        attributes = selfAttributes(*location, error);
    else if (refreshEntry(*location))
        attributes = location->entry->attributes;
    if (!attributes) {
        fail(error);
        return std::nullopt;
    }
    succeed();
    return attributes;
}

bool setAttributes(std::string_view path, BYTE attributes) {
    if (attributes & ~AllEntries)
        return fail(InvalidParameter);
    if (isDevice(path))
        return fail(AccessDenied);
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location)
        return fail(error);
    if (location->isRoot() || (attributes & VolumeLabel))
        return fail(AccessDenied);
    std::optional<BYTE> current;
    error = FileNotFound;
    if (location->isSelf())
        current = selfAttributes(*location, error);
    else if (refreshEntry(*location))
        current = location->entry->attributes;
    if (!current)
        return fail(error);
    if ((attributes & Folder) && !(*current & Folder))
        return fail(AccessDenied);
    if (location->entry && location->entry->leavesDrive)
        return fail(AccessDenied);
    int hostError = 0;
    HostFile target = openLocation(*location, O_PATH, hostError);
    struct stat st {};
    if (target.fd() < 0 || fstat(target.fd(), &st) != 0)
        return fail(dosErrorOf(hostError ? hostError : errno, HostOp::Attributes));
    // Read-only is the owner's write permission; the other bits have no home on the host.
    mode_t mode = st.st_mode & 07777;
    if (attributes & ReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else if ((mode & S_IWUSR) == 0)
        mode |= S_IWUSR;
    int fault = takeFault(HostCall::Chmod);
    if (int failure = fault ? fault : changeMode(*location, mode))
        return fail(dosErrorOf(failure, HostOp::Attributes));
    if (location->isSelf())
        dosState().cache.forget(location->drive, location->relativeFolder());
    else
        entryChanged(*location);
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
    if (fault || fstatvfs(d->host.fd(), &vfs) != 0) {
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
