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

bool replace(std::string_view from, std::string_view to, std::string_view backup) {
    if (isDevice(from) || isDevice(to) || (!backup.empty() && isDevice(backup)))
        return fail(AccessDenied);
    int error = 0;
    std::optional<Location> source = resolvePath(from, Need::Existing, error);
    if (!source)
        return fail(error);
    std::optional<Location> target = resolvePath(to, Need::MayBeNew, error);
    if (!target)
        return fail(error);
    std::optional<Location> kept;
    if (!backup.empty()) {
        kept = resolvePath(backup, Need::MayBeNew, error);
        if (!kept)
            return fail(error);
        if (kept->isSelf() || (!kept->isNew && !refreshEntry(*kept)))
            return fail(AccessDenied);
        // An older backup gives way where DOS would let it be deleted.
        if (!kept->isNew && (refused(*kept->entry) || isOpen(*kept)))
            return fail(AccessDenied);
    }
    if (source->isSelf() || target->isSelf() || refused(*source->entry))
        return fail(AccessDenied);
    if (source->drive != target->drive || (kept && kept->drive != target->drive))
        return fail(NotSameDevice);
    const Pending pending = kept ? Pending{kept->parentFd(), ".~" + kept->name()} : Pending{};
    Backup made = Backup::None;
    if (!target->isNew) {
        if (!refreshEntry(*target))
            return fail(FileNotFound);
        if (refused(*target->entry))
            return fail(AccessDenied);
        if (isOpen(*target) || isOpen(*source))
            return fail(SharingViolation);
        struct stat st {};
        if (fstatat(target->parentFd(), target->name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            ::fchmodat(source->parentFd(), source->name().c_str(), st.st_mode & 07777, 0);
        if (kept) {
            made = keepOldFile(*target, pending);
            if (made == Backup::None)
                return fail(dosErrorOf(errno, HostOp::Rename));
        }
    }
    if (hostCall(HostCall::Rename) != 0 ||
        ::renameat(source->parentFd(), source->name().c_str(), target->parentFd(),
                   target->name().c_str()) != 0) {
        const int hostError = errno;
        undoBackup(made, *target, pending);
        return fail(dosErrorOf(hostError, HostOp::Rename));
    }
    // The old file takes the backup name last, in place of an older backup.
    const bool backupFailed =
        made != Backup::None && ::renameat(pending.folder, pending.name.c_str(), kept->parentFd(),
                                           kept->name().c_str()) != 0;
    const int backupError = errno;
    syncFolder(*target);
    entryChanged(*source);
    entryChanged(*target);
    if (kept)
        entryChanged(*kept);
    if (backupFailed)
        return fail(dosErrorOf(backupError, HostOp::Rename));
    if (fileTraceOn()) {
        if (made != Backup::None)
            traceFileEvent("rename", to, "to " + platform::traceQuote(tracedPath(backup)));
        traceFileEvent("rename", from, "to " + platform::traceQuote(tracedPath(to)));
    }
    succeed();
    return true;
}

} // namespace dos
