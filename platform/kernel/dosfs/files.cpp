// The file handle table: open, create, read, write, seek, length, close.
#include "kernel/dosfs/devices.h"
#include "kernel/dosfs/errors.h"
#include "kernel/dosfs/faults.h"
#include "kernel/dosfs/file_trace.h"
#include "kernel/dosfs/resolve.h"
#include "kernel/dosfs/state.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dosfs {
namespace {

const char* accessText(dos::Access access) {
    switch (access) {
    case dos::Access::Read:
        return "(read)";
    case dos::Access::Write:
        return "(write)";
    case dos::Access::ReadWrite:
        return "(read/write)";
    }
    return "";
}

// Puts an open file into the first free slot; -1 with TooManyOpenFiles when full.
int addFile(OpenFile file, std::string_view dosPath) {
    auto& files = dosState().files;
    std::size_t index = 0;
    while (index < files.size() && files[index])
        ++index;
    if (index == static_cast<std::size_t>(handleCount)) {
        if (file.kind == Device::Printer && printerPort().close)
            printerPort().close();
        return failed(dos::TooManyOpenFiles);
    }
    if (index == files.size())
        files.emplace_back();
    file.dosPath = fileTraceOn() ? tracedPath(dosPath) : std::string(dosPath);
    files[index] = std::move(file);
    succeed();
    return firstHandle + static_cast<int>(index);
}

// What DOS refuses to open, whatever the host would allow (tests run as root).
int refusal(const ScanEntry& entry, bool writing) {
    if ((entry.attributes & dos::Folder) || entry.leavesDrive)
        return dos::AccessDenied;
    if (entry.attributes & dos::System)
        return dos::AccessDenied; // devices, pipes and sockets are not files here
    if (writing && (entry.attributes & dos::ReadOnly))
        return dos::AccessDenied;
    return 0;
}

// Opens the location's file with an *at call on its folder; a link is followed by the
// kernel below the drive's root. Only plain files are opened.
int hostOpen(const Location& location, int flags, struct stat& st) {
    if (int fault = takeFault(HostCall::Open)) {
        errno = fault;
        return -1;
    }
    flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = openat(location.parentFd(), location.name().c_str(), flags | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == ELOOP && (flags & O_EXCL) == 0) {
        int hostError = 0;
        fd = openLocation(location, flags, hostError).release();
        if (fd < 0)
            errno = hostError;
    }
    if (fd < 0)
        return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    // O_NONBLOCK stays: plain files ignore it.
    return fd;
}

OpenFile openedFile(int fd, const Location& location, bool canRead, bool canWrite) {
    OpenFile file;
    file.file = HostFile(fd);
    file.drive = location.drive;
    file.folder = location.relativeFolder();
    if (!location.hostParts.empty())
        file.name = location.name();
    file.canRead = canRead;
    file.canWrite = canWrite;
    return file;
}

OpenFile openedFile(int fd, const Location& location, const struct stat& st, bool canRead,
                    bool canWrite) {
    OpenFile file = openedFile(fd, location, canRead, canWrite);
    file.device = st.st_dev;
    file.inode = st.st_ino;
    return file;
}

// NUL and the printer port; the other device names are refused.
int openDevice(DeviceName name, std::string_view path, bool canRead, bool canWrite) {
    OpenFile file;
    file.canRead = canRead;
    file.canWrite = canWrite;
    if (name == DeviceName::Nul) {
        file.kind = Device::Nul;
    } else if (name == DeviceName::Printer) {
        const dos::PrinterPort& port = printerPort();
        if (!port.open || !port.write || !port.close || !port.open())
            return failed(dos::AccessDenied);
        file.kind = Device::Printer;
        file.canRead = false;
    } else {
        return failed(dos::AccessDenied);
    }
    traceFileEvent("open", path, "(device)");
    return addFile(std::move(file), path);
}

// Writes all of `data` to a host file; the DOS error when it stops short (`done`: what fitted).
int writeHost(int fd, std::span<const char> data, std::size_t& done) {
    done = 0;
    while (done < data.size()) {
        if (int fault = takeFault(HostCall::Write))
            return dosErrorOf(fault, HostOp::Write);
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? dos::DiskFull : dosErrorOf(errno, HostOp::Write);
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

bool freeHandle() {
    const auto& files = dosState().files;
    return files.size() < static_cast<std::size_t>(handleCount) ||
           std::any_of(files.begin(), files.end(), [](const auto& file) { return !file; });
}

int createFile(std::string_view spelt, BYTE attributes, bool mustBeNew) {
    const std::string_view path = withoutDeviceColon(spelt);
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::MayBeNew, error);
    if (!location)
        return failed(error);
    if (std::optional<DeviceName> device = deviceNamed(path))
        return openDevice(*device, path, true, true);
    if (location->isSelf())
        return failed(dos::AccessDenied);
    if (location->entry && mustBeNew)
        return failed(dos::FileExists);
    if (!refreshEntry(*location))
        return failed(dos::FileNotFound);
    if (location->entry)
        if (int refused = refusal(*location->entry, true))
            return failed(refused);
    struct stat st {};
    // An existing file is cut only once it is known to be a plain file.
    int flags = O_RDWR | (location->entry ? 0 : O_CREAT | O_EXCL);
    int fd = hostOpen(*location, flags, st);
    if (fd < 0)
        return failed(dosErrorOf(errno, HostOp::Create));
    HostFile file(fd);
    if (location->entry && ftruncate(fd, 0) != 0)
        return failed(dosErrorOf(errno, HostOp::Create));
    if (!location->entry && (attributes & dos::ReadOnly))
        fchmod(fd, 0444); // the handle stays writable, as on DOS
    if (location->entry)  // cut short: no entry changed, the file did (as by a write)
        dosState().cache.rewritten(location->drive, location->relativeFolder(), location->name(),
                                   st.st_ino, fd);
    else // made here: the folder's scans take it in as it is, as for a file named here
        dosState().cache.linked(location->drive, location->relativeFolder(), location->parentFd(),
                                location->name(), st);
    traceFileEvent("create", path);
    return addFile(openedFile(file.release(), *location, st, true, true), path);
}

} // namespace

// Names a file without a name, by its descriptor: one call where the kernel allows that to
// the process that made the file (Linux 6.10 on); older ones refuse it (ENOENT) unless the
// process is privileged, and there the file's entry in /proc names it.
bool linkUnnamed(int fd, int folder, const char* name) {
    DosState& state = dosState();
    if (!state.linkThroughProc) {
        int fault = takeFault(HostCall::LinkByDescriptor);
        if (fault == 0 && ::linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0)
            return true;
        if (fault != 0)
            errno = fault;
        if (errno != ENOENT)
            return false;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW) != 0)
        return false;
    state.linkThroughProc = true;
    return true;
}

} // namespace platform::dosfs

namespace dos {

using namespace platform::dosfs;

int open(std::string_view spelt, Access access) {
    const std::string_view path = withoutDeviceColon(spelt);
    int error = 0;
    bool writing = access != Access::Read;
    bool reading = access != Access::Write;
    std::optional<DeviceName> device = deviceNamed(path);
    std::optional<Location> location =
        resolvePath(path, device ? Need::MayBeNew : Need::Existing, error);
    if (!location)
        return failed(error);
    if (device)
        return openDevice(*device, path, reading, writing);
    if (location->isSelf())
        return failed(AccessDenied);
    // The scan may be older than a change of permissions; a write must see them now.
    if (writing && !refreshEntry(*location))
        return failed(FileNotFound);
    if (int refused = refusal(*location->entry, writing))
        return failed(refused);
    int flags = access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
    struct stat st {};
    int fd = hostOpen(*location, flags, st);
    if (fd < 0)
        return failed(dosErrorOf(errno, HostOp::Open));
    traceFileEvent("open", path, accessText(access));
    OpenFile file = openedFile(fd, *location, st, reading, writing);
    file.sizeAtOpen = static_cast<std::int64_t>(st.st_size);
    return addFile(std::move(file), path);
}

int createUnnamed(std::string_view spelt) {
    const std::string_view path = withoutDeviceColon(spelt);
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::MayBeNew, error);
    if (!location)
        return failed(error);
    if (deviceNamed(path) || location->isSelf())
        return failed(AccessDenied);
    // An older kernel names the file through its descriptor's entry in /proc.
    if (!dosState().procFds) {
        struct stat proc {};
        dosState().procFds = stat("/proc/self/fd", &proc) == 0;
    }
    if (!*dosState().procFds)
        return failed(NotSupported);
    int fd = -1;
    if (int fault = takeFault(HostCall::Unnamed))
        errno = fault;
    else
        fd = openat(location->parentFd(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        return failed(NotSupported);
    if (fd < 0)
        return failed(dosErrorOf(errno, HostOp::Create));
    // Which host file it is counts once it has a name (giveName).
    OpenFile file = openedFile(fd, *location, true, true);
    file.name.clear();
    file.unnamedFor = std::string(path);
    return addFile(std::move(file), path);
}

bool giveName(int handle) {
    OpenFile* file = fileOf(handle);
    if (!file || file->unnamedFor.empty())
        return fail(InvalidHandle);
    // Found again: the folder the name leads to now, below the drive's root.
    int error = 0;
    std::optional<Location> location = resolveNewName(file->unnamedFor, error);
    if (!location)
        return fail(error);
    if (int fault = takeFault(HostCall::Rename))
        return fail(dosErrorOf(fault, HostOp::Rename));
    if (!linkUnnamed(file->file.fd(), location->parentFd(), location->name().c_str()))
        return fail(dosErrorOf(errno, HostOp::Rename));
    file->drive = location->drive;
    file->folder = location->relativeFolder();
    file->name = location->name();
    FolderCache& cache = dosState().cache;
    struct stat st {};
    if (fstat(file->file.fd(), &st) == 0) {
        file->device = st.st_dev;
        file->inode = st.st_ino;
        cache.linked(location->drive, file->folder, location->parentFd(), file->name, st);
    } else {
        cache.changedHere(location->drive, file->folder, location->parentFd(), {file->name});
    }
    traceFileEvent("create", file->unnamedFor);
    file->unnamedFor.clear();
    succeed();
    return true;
}

int create(std::string_view path, BYTE attributes) {
    return createFile(path, attributes, false);
}

int createNew(std::string_view path, BYTE attributes) {
    return createFile(path, attributes, true);
}

int createWhole(std::string_view spelt, std::span<const char> bytes) {
    const std::string_view path = withoutDeviceColon(spelt);
    if (isDevice(path))
        return failed(AccessDenied);
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::MayBeNew, error);
    if (!location)
        return failed(error);
    if (location->isSelf())
        return failed(AccessDenied);
    if (location->entry)
        return failed(FileExists);
    if (!freeHandle())
        return failed(TooManyOpenFiles);
    const int folder = location->parentFd();
    const char* name = location->name().c_str();
    int fd = -1;
    if (int fault = takeFault(HostCall::Open))
        errno = fault;
    else
        fd = openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                    0666);
    if (fd < 0)
        return failed(dosErrorOf(errno, HostOp::Create));
    HostFile file(fd);
    std::size_t done = 0;
    error = writeHost(fd, bytes, done);
    struct stat st {};
    if (!error && fstat(fd, &st) != 0)
        error = dosErrorOf(errno, HostOp::Write);
    if (error) {
        // Nothing of it stays: the name goes while it still leads to this file.
        struct stat named {};
        if (fstat(fd, &st) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == st.st_dev && named.st_ino == st.st_ino)
            ::unlinkat(folder, name, 0);
        dosState().cache.changedHere(location->drive, location->relativeFolder(), folder, {name});
        return failed(error);
    }
    dosState().cache.linked(location->drive, location->relativeFolder(), folder, name, st);
    traceFileEvent("create", path);
    if (done > 0 && fileTraceOn())
        traceFileEvent("write", path, std::to_string(done) + " bytes");
    return addFile(openedFile(file.release(), *location, st, true, true), path);
}

std::int64_t read(int handle, std::span<char> buffer) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return failed(InvalidHandle);
    if (!file->canRead)
        return failed(AccessDenied);
    if (file->kind != Device::None) {
        succeed();
        return 0; // NUL reads as empty
    }
    std::size_t done = 0;
    while (done < buffer.size()) {
        if (int fault = takeFault(HostCall::Read))
            return failed(dosErrorOf(fault, HostOp::Read));
        ssize_t n = ::read(file->file.fd(), buffer.data() + done, buffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(dosErrorOf(errno, HostOp::Read));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    succeed();
    return static_cast<std::int64_t>(done);
}

std::int64_t write(int handle, std::span<const char> data) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return failed(InvalidHandle);
    if (!file->canWrite)
        return failed(AccessDenied);
    if (file->kind == Device::Nul) {
        succeed();
        return static_cast<std::int64_t>(data.size());
    }
    if (file->kind == Device::Printer) {
        if (!printerPort().write(data.data(), data.size()))
            return failed(WriteFault);
        succeed();
        return static_cast<std::int64_t>(data.size());
    }
    std::size_t done = 0;
    const int error = writeHost(file->file.fd(), data, done);
    if (file->unnamedFor.empty())
        dosState().cache.rewritten(file->drive, file->folder, file->name, file->inode,
                                   file->file.fd());
    if (done > 0 && fileTraceOn())
        traceFileEvent("write", file->dosPath, std::to_string(done) + " bytes");
    if (error)
        return failed(error);
    succeed();
    return static_cast<std::int64_t>(done);
}

std::int64_t seek(int handle, std::int64_t offset, Origin origin) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return failed(InvalidHandle);
    int whence = origin == Origin::Begin     ? SEEK_SET
                 : origin == Origin::Current ? SEEK_CUR
                                             : SEEK_END;
    if (file->kind != Device::None) {
        succeed();
        return 0;
    }
    if (int fault = takeFault(HostCall::Seek))
        return failed(dosErrorOf(fault, HostOp::Seek));
    off_t position = lseek(file->file.fd(), static_cast<off_t>(offset), whence);
    if (position < 0)
        return failed(dosErrorOf(errno, HostOp::Seek));
    succeed();
    return static_cast<std::int64_t>(position);
}

std::int64_t length(int handle) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return failed(InvalidHandle);
    struct stat st {};
    if (file->kind != Device::None) {
        succeed();
        return 0;
    }
    if (fstat(file->file.fd(), &st) != 0)
        return failed(dosErrorOf(errno, HostOp::Read));
    succeed();
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t lengthAtOpen(int handle) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return failed(InvalidHandle);
    succeed();
    return file->sizeAtOpen;
}

bool close(int handle) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return fail(InvalidHandle);
    bool printed = file->kind != Device::Printer || printerPort().close();
    dosState().files[static_cast<std::size_t>(handle - firstHandle)].reset();
    if (!printed)
        return fail(WriteFault);
    succeed();
    return true;
}

void closeAll() {
    for (auto& file : dosState().files) {
        if (file && file->kind == Device::Printer)
            printerPort().close();
        file.reset();
    }
}

} // namespace dos
