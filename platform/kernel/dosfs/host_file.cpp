/*
 * Closes the host descriptor held, if any, on destruction or before a move assignment takes over
 * another object's descriptor.
 */
#include "kernel/dosfs/host_file.h"

#include <unistd.h>

namespace platform::dosfs {

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

HostFile::~HostFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform::dosfs
