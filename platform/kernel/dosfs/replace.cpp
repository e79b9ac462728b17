// Saving a document without a moment in which it is gone: a file is committed to the disk,
// then put in place of the old one in one step, the old one kept under a backup name on
// request.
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

OpenFile* openFile(int handle) {
    auto& files = dosState().files;
    const int index = handle - firstHandle;
    if (index < 0 || index >= static_cast<int>(files.size()) ||
        !files[static_cast<std::size_t>(index)])
        return nullptr;
    return &*files[static_cast<std::size_t>(index)];
}

bool isOpen(const std::string& hostPath) {
    struct stat st {};
    if (lstat(hostPath.c_str(), &st) != 0)
        return false;
    for (const auto& file : dosState().files)
        if (file && file->device == st.st_dev && file->inode == st.st_ino)
            return true;
    return false;
}

// What DOS would refuse to overwrite: a folder, a device, a read-only file, a link out.
bool refusedAsTarget(const ScanEntry& entry) {
    return (entry.attributes & (dos::Folder | dos::System | dos::ReadOnly)) != 0 ||
           entry.leavesDrive || entry.isLink;
}

int hostCall(HostCall call, int result) {
    if (int fault = takeFault(call)) {
        errno = fault;
        return -1;
    }
    return result;
}

// The old file's second name beside the backup, made before anything moves: a hard link,
// or (on a host without them) the old file itself moved there.
enum class Backup { None, Linked, Moved };

std::string pendingName(const std::string& backupPath) {
    const auto slash = backupPath.rfind('/');
    return backupPath.substr(0, slash + 1) + ".~" + backupPath.substr(slash + 1);
}

Backup keepOldFile(const std::string& target, const std::string& pending) {
    ::unlink(pending.c_str()); // left by a write that was cut short
    if (::link(target.c_str(), pending.c_str()) == 0)
        return Backup::Linked;
    return ::rename(target.c_str(), pending.c_str()) == 0 ? Backup::Moved : Backup::None;
}

void undoBackup(Backup backup, const std::string& target, const std::string& pending) {
    if (backup == Backup::Linked)
        ::unlink(pending.c_str());
    else if (backup == Backup::Moved)
        ::rename(pending.c_str(), target.c_str());
}

void syncFolder(const std::string& hostFolder) {
    const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    OpenFile* file = openFile(handle);
    if (!file)
        return fail(InvalidHandle);
    if (hostCall(HostCall::Write, 0) != 0 || ::fsync(file->file.fd()) != 0)
        return fail(dosErrorOf(errno, HostOp::Write));
    succeed();
    return true;
}

bool replace(std::string_view from, std::string_view to, std::string_view backup) {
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
        if (!kept->isNew && (!refreshEntry(*kept) || kept->isSelf()))
            return fail(AccessDenied);
        // An older backup is replaced where DOS would let it be deleted.
        if (!kept->isNew && (refusedAsTarget(*kept->entry) || isOpen(kept->hostPath())))
            return fail(AccessDenied);
    }
    if (source->isSelf() || target->isSelf() || (source->entry->attributes & Folder))
        return fail(AccessDenied);
    if (source->drive != target->drive || (kept && kept->drive != target->drive))
        return fail(NotSameDevice);
    const std::string sourcePath = source->hostPath();
    const std::string targetPath = target->hostPath();
    const std::string pending = kept ? pendingName(kept->hostPath()) : std::string();
    Backup made = Backup::None;
    if (!target->isNew) {
        if (!refreshEntry(*target))
            return fail(FileNotFound);
        if (refusedAsTarget(*target->entry))
            return fail(AccessDenied);
        if (isOpen(targetPath) || isOpen(sourcePath))
            return fail(SharingViolation);
        struct stat st {};
        if (lstat(targetPath.c_str(), &st) == 0)
            ::chmod(sourcePath.c_str(), st.st_mode & 07777); // the new file takes the old's rights
        if (kept) {
            made = keepOldFile(targetPath, pending);
            if (made == Backup::None)
                return fail(dosErrorOf(errno, HostOp::Rename));
        }
    }
    if (hostCall(HostCall::Rename, 0) != 0 ||
        ::rename(sourcePath.c_str(), targetPath.c_str()) != 0) {
        const int hostError = errno;
        undoBackup(made, targetPath, pending);
        return fail(dosErrorOf(hostError, HostOp::Rename));
    }
    // The old file takes the backup name last, in place of an older backup.
    if (made != Backup::None && ::rename(pending.c_str(), kept->hostPath().c_str()) != 0)
        return fail(dosErrorOf(errno, HostOp::Rename));
    syncFolder(target->hostFolder());
    dosState().cache.invalidate(source->hostFolder());
    dosState().cache.invalidate(target->hostFolder());
    if (fileTraceOn()) {
        if (made != Backup::None)
            traceFileEvent("rename", to, "to " + platform::traceQuote(tracedPath(backup)));
        traceFileEvent("rename", from, "to " + platform::traceQuote(tracedPath(to)));
    }
    succeed();
    return true;
}

} // namespace dos
