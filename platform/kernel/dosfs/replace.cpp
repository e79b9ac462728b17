// Saving a document without a moment in which it is gone: a file is committed to the disk,
// then put in place of the old one in one step, the old one kept under a backup name on
// request.
#include "kernel/dosfs/devices.h"
#include "kernel/dosfs/errors.h"
#include "kernel/dosfs/faults.h"
#include "kernel/dosfs/file_trace.h"
#include "kernel/dosfs/resolve.h"
#include "kernel/dosfs/state.h"
#include "platform/trace.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dosfs {
namespace {

bool isOpen(const Location& location) {
    struct stat st {};
    if (fstatat(location.parentFd(), location.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return isOpenHere(st.st_dev, st.st_ino);
}

// What DOS would refuse to overwrite or delete: a folder, a device, a read-only file, a link.
bool refused(const ScanEntry& entry) {
    return (entry.attributes & (dos::Folder | dos::System | dos::ReadOnly)) != 0 ||
           entry.leavesDrive || entry.isLink;
}

int hostCall(HostCall call) {
    if (int fault = takeFault(call)) {
        errno = fault;
        return -1;
    }
    return 0;
}

// The old file's second name beside the backup, made before anything moves: a hard link,
// or (on a host without them) the old file itself moved there.
enum class Backup { None, Linked, Moved };

struct Pending {
    int folder = -1;
    std::string name;
};

Backup keepOldFile(const Location& target, const Pending& pending) {
    ::unlinkat(pending.folder, pending.name.c_str(), 0); // left by a write cut short
    if (::linkat(target.parentFd(), target.name().c_str(), pending.folder, pending.name.c_str(),
                 0) == 0)
        return Backup::Linked;
    return ::renameat(target.parentFd(), target.name().c_str(), pending.folder,
                      pending.name.c_str()) == 0
               ? Backup::Moved
               : Backup::None;
}

void undoBackup(Backup backup, const Location& target, const Pending& pending) {
    if (backup == Backup::Linked)
        ::unlinkat(pending.folder, pending.name.c_str(), 0);
    else if (backup == Backup::Moved)
        ::renameat(pending.folder, pending.name.c_str(), target.parentFd(), target.name().c_str());
}

void syncFolder(const Location& location) {
    const int fd = ::openat(location.parentFd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace
} // namespace platform::dosfs

namespace dos {

using namespace platform::dosfs;

bool commit(int handle) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return fail(InvalidHandle);
    if (file->kind == Device::None &&
        (hostCall(HostCall::Write) != 0 || ::fsync(file->file.fd()) != 0))
        return fail(dosErrorOf(errno, HostOp::Write));
    succeed();
    return true;
}

namespace {

// The file that moves in: an entry of a folder on the target's drive.
struct Incoming {
    int folder = -1;
    std::string name;
    std::function<void()> changed; // tells the folder cache once it is gone from there
};

// The target and the backup name resolved and checked: what DOS would refuse to overwrite
// or delete fails before anything moves.
bool resolveTargets(std::string_view to, std::string_view backup, std::optional<Location>& target,
                    std::optional<Location>& kept) {
    int error = 0;
    target = resolvePath(to, Need::MayBeNew, error);
    if (!target)
        return fail(error);
    if (!backup.empty()) {
        kept = resolvePath(backup, Need::MayBeNew, error);
        if (!kept)
            return fail(error);
        if (kept->isSelf() || (!kept->isNew && !refreshEntry(*kept)))
            return fail(AccessDenied);
        // An older backup gives way where DOS would let it be deleted.
        if (!kept->isNew && (refused(*kept->entry) || isOpen(*kept)))
            return fail(AccessDenied);
        if (kept->drive != target->drive)
            return fail(NotSameDevice);
    }
    if (target->isSelf())
        return fail(AccessDenied);
    if (!target->isNew) {
        if (!refreshEntry(*target))
            return fail(FileNotFound);
        if (refused(*target->entry))
            return fail(AccessDenied);
        if (isOpen(*target))
            return fail(SharingViolation);
    }
    succeed();
    return true;
}

// Moves the incoming file in place of the target, the old one kept under the backup name.
bool putInPlace(const Incoming& incoming, Location& target, std::optional<Location>& kept) {
    const Pending pending = kept ? Pending{kept->parentFd(), ".~" + kept->name()} : Pending{};
    Backup made = Backup::None;
    if (!target.isNew) {
        struct stat st {};
        if (fstatat(target.parentFd(), target.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            ::fchmodat(incoming.folder, incoming.name.c_str(), st.st_mode & 07777, 0);
        if (kept) {
            made = keepOldFile(target, pending);
            if (made == Backup::None)
                return fail(dosErrorOf(errno, HostOp::Rename));
        }
    }
    if (hostCall(HostCall::Rename) != 0 ||
        ::renameat(incoming.folder, incoming.name.c_str(), target.parentFd(),
                   target.name().c_str()) != 0) {
        const int hostError = errno;
        undoBackup(made, target, pending);
        return fail(dosErrorOf(hostError, HostOp::Rename));
    }
    // The old file takes the backup name last, in place of an older backup.
    const bool backupFailed =
        made != Backup::None && ::renameat(pending.folder, pending.name.c_str(), kept->parentFd(),
                                           kept->name().c_str()) != 0;
    const int backupError = errno;
    syncFolder(target);
    incoming.changed();
    entryChanged(target);
    if (kept)
        entryChanged(*kept);
    if (backupFailed)
        return fail(dosErrorOf(backupError, HostOp::Rename));
    succeed();
    return true;
}

void traceBackup(bool kept, std::string_view to, std::string_view backup) {
    if (kept)
        traceFileEvent("rename", to, "to " + platform::traceQuote(tracedPath(backup)));
}

} // namespace

bool flushDisk(char drive) {
    const Drive* d = driveAt(driveIndex(drive));
    if (!d)
        return fail(InvalidDrive);
    // The root's own descriptor only names it; the flush wants one that reads it.
    const int fd = ::openat(d->host.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail(dosErrorOf(errno, HostOp::Open));
    const bool flushed = hostCall(HostCall::Flush) == 0 && ::syncfs(fd) == 0;
    const int hostError = errno;
    ::close(fd);
    if (!flushed)
        return fail(dosErrorOf(hostError, HostOp::Write));
    succeed();
    return true;
}

bool replace(std::string_view from, std::string_view to, std::string_view backup) {
    if (isDevice(from) || isDevice(to) || (!backup.empty() && isDevice(backup)))
        return fail(AccessDenied);
    int error = 0;
    std::optional<Location> source = resolvePath(from, Need::Existing, error);
    if (!source)
        return fail(error);
    std::optional<Location> target;
    std::optional<Location> kept;
    if (!resolveTargets(to, backup, target, kept))
        return false;
    if (source->isSelf() || refused(*source->entry))
        return fail(AccessDenied);
    if (source->drive != target->drive)
        return fail(NotSameDevice);
    if (isOpen(*source))
        return fail(SharingViolation);
    const bool keeps = kept && !target->isNew;
    const Incoming incoming{source->parentFd(), source->name(), [&] { entryChanged(*source); }};
    if (!putInPlace(incoming, *target, kept))
        return false;
    if (fileTraceOn()) {
        traceBackup(keeps, to, backup);
        traceFileEvent("rename", from, "to " + platform::traceQuote(tracedPath(to)));
    }
    return true;
}

bool replace(int handle, std::string_view to, std::string_view backup) {
    OpenFile* file = fileOf(handle);
    if (!file || file->unnamedFor.empty())
        return fail(InvalidHandle);
    if (isDevice(to) || (!backup.empty() && isDevice(backup)))
        return fail(AccessDenied);
    std::optional<Location> target;
    std::optional<Location> kept;
    if (!resolveTargets(to, backup, target, kept))
        return false;
    if (file->drive != target->drive)
        return fail(NotSameDevice);
    // Named for a moment beside the target under a hidden name nothing else uses (another
    // run of the program may be saving the same file).
    std::string pendingName;
    for (int n = 0;; ++n) {
        pendingName = ".~" + (n == 0 ? std::string() : std::to_string(n)) + target->name();
        if (hostCall(HostCall::Rename) != 0)
            return fail(dosErrorOf(errno, HostOp::Rename));
        if (linkUnnamed(file->file.fd(), target->parentFd(), pendingName.c_str()))
            break;
        if (errno != EEXIST || n == 99)
            return fail(dosErrorOf(errno, HostOp::Rename));
    }
    const bool keeps = kept && !target->isNew;
    const Incoming incoming{target->parentFd(), pendingName, [] {}};
    if (!putInPlace(incoming, *target, kept)) {
        ::unlinkat(target->parentFd(), pendingName.c_str(), 0);
        return false;
    }
    file->folder = target->relativeFolder();
    file->name = target->name();
    file->unnamedFor.clear();
    if (fileTraceOn()) {
        traceBackup(keeps, to, backup);
        traceFileEvent("create", to);
    }
    return true;
}

} // namespace dos
