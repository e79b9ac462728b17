// The file handle table: open, create, read, write, seek, length, close.
#include "kernel/dosfs/errors.h"
#include "kernel/dosfs/faults.h"
#include "kernel/dosfs/file_trace.h"
#include "kernel/dosfs/resolve.h"
#include "kernel/dosfs/state.h"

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

OpenFile* fileOf(int handle) {
    auto& files = dosState().files;
    int index = handle - firstHandle;
    if (index < 0 || index >= static_cast<int>(files.size()) ||
        !files[static_cast<std::size_t>(index)])
        return nullptr;
    return &*files[static_cast<std::size_t>(index)];
}

// Puts an open host file into the first free slot; -1 with TooManyOpenFiles when full.
int addFile(HostFile file, std::string dosPath, std::string hostFolder) {
    struct stat st {};
    if (fstat(file.fd(), &st) != 0)
        return failed(dosErrorOf(errno, HostOp::Open));
    auto& files = dosState().files;
    std::size_t index = 0;
    while (index < files.size() && files[index])
        ++index;
    if (index == static_cast<std::size_t>(handleCount))
        return failed(dos::TooManyOpenFiles);
    if (index == files.size())
        files.emplace_back();
    files[index] =
        OpenFile{std::move(file), std::move(dosPath), std::move(hostFolder), st.st_dev, st.st_ino};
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

int hostOpen(const std::string& path, int flags, bool followLink) {
    if (int fault = takeFault(HostCall::Open)) {
        errno = fault;
        return -1;
    }
    flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (!followLink)
        flags |= O_NOFOLLOW;
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    // Plain files ignore O_NONBLOCK; clear it all the same.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int createFile(std::string_view path, BYTE attributes, bool mustBeNew) {
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::MayBeNew, error);
    if (!location)
        return failed(error);
    if (location->isSelf())
        return failed(dos::AccessDenied);
    if (location->entry && mustBeNew)
        return failed(dos::FileExists);
    if (!refreshEntry(*location))
        return failed(dos::FileNotFound);
    if (location->entry)
        if (int refused = refusal(*location->entry, true))
            return failed(refused);
    bool followLink = location->entry && location->entry->isLink;
    int flags = O_RDWR | O_CREAT | (location->entry ? O_TRUNC : O_EXCL);
    int fd = hostOpen(location->hostPath(), flags, followLink);
    if (fd < 0)
        return failed(dosErrorOf(errno, HostOp::Create));
    HostFile file(fd);
    if (!location->entry && (attributes & dos::ReadOnly))
        fchmod(fd, 0444); // the handle stays writable, as on DOS
    dosState().cache.invalidate(location->hostFolder());
    traceFileEvent("create", path);
    return addFile(std::move(file), tracedPath(path), location->hostFolder());
}

} // namespace
} // namespace platform::dosfs

namespace dos {

using namespace platform::dosfs;

int open(std::string_view path, Access access) {
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location)
        return failed(error);
    if (location->isSelf())
        return failed(AccessDenied);
    if (!refreshEntry(*location))
        return failed(FileNotFound);
    bool writing = access != Access::Read;
    if (int refused = refusal(*location->entry, writing))
        return failed(refused);
    int flags = access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
    int fd = hostOpen(location->hostPath(), flags, location->entry->isLink);
    if (fd < 0)
        return failed(dosErrorOf(errno, HostOp::Open));
    traceFileEvent("open", path, accessText(access));
    return addFile(HostFile(fd), tracedPath(path), location->hostFolder());
}

int create(std::string_view path, BYTE attributes) {
    return createFile(path, attributes, false);
}

int createNew(std::string_view path, BYTE attributes) {
    return createFile(path, attributes, true);
}

std::int64_t read(int handle, std::span<char> buffer) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return failed(InvalidHandle);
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
    std::size_t done = 0;
    int error = 0;
    while (done < data.size()) {
        if (int fault = takeFault(HostCall::Write)) {
            error = dosErrorOf(fault, HostOp::Write);
            break;
        }
        ssize_t n = ::write(file->file.fd(), data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n == 0 ? DiskFull : dosErrorOf(errno, HostOp::Write);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    dosState().cache.invalidate(file->hostFolder);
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
    if (fstat(file->file.fd(), &st) != 0)
        return failed(dosErrorOf(errno, HostOp::Read));
    succeed();
    return static_cast<std::int64_t>(st.st_size);
}

bool close(int handle) {
    OpenFile* file = fileOf(handle);
    if (!file)
        return fail(InvalidHandle);
    dosState().files[static_cast<std::size_t>(handle - firstHandle)].reset();
    succeed();
    return true;
}

void closeAll() {
    for (auto& file : dosState().files)
        file.reset();
}

} // namespace dos
