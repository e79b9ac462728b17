#include "frame/dos_calls.h"

#include "win/dos.h"

namespace filedeck {

namespace {

Checked<std::int64_t> lengthOrFault(std::int64_t n) {
    if (n < 0) {
        return dosFault(false);
    }
    return n;
}

} // namespace

Fault dosFault(bool succeeded) {
    if (succeeded) {
        return Fault::none();
    }
    const int error = dos::lastError();
    return Fault{error != 0 ? error : static_cast<int>(dos::GeneralFailure)};
}

Checked<DosFile> DosFile::open(std::string_view path, bool forWriting) {
    const int handle = dos::open(path, forWriting ? dos::Access::ReadWrite : dos::Access::Read);
    if (handle < 0) {
        return dosFault(false);
    }
    return DosFile(handle);
}

Checked<DosFile> DosFile::create(std::string_view path) {
    const int handle = dos::create(path);
    if (handle < 0) {
        return dosFault(false);
    }
    return DosFile(handle);
}

Checked<DosFile> DosFile::createNew(std::string_view path) {
    const int handle = dos::createNew(path);
    if (handle < 0) {
        return dosFault(false);
    }
    return DosFile(handle);
}

Checked<DosFile> DosFile::createWhole(std::string_view path, std::span<const char> bytes) {
    const int handle = dos::createWhole(path, bytes);
    if (handle < 0) {
        return dosFault(false);
    }
    return DosFile(handle);
}

Checked<DosFile> DosFile::createUnnamed(std::string_view path) {
    const int handle = dos::createUnnamed(path);
    if (handle < 0) {
        return dosFault(false);
    }
    return DosFile(handle);
}

Fault DosFile::giveName() {
    return dosFault(dos::giveName(handle_));
}

Fault DosFile::replaceOld(std::string_view path) {
    return dosFault(dos::replace(handle_, path));
}

Checked<std::int64_t> DosFile::length() {
    return lengthOrFault(dos::length(handle_));
}

Checked<std::int64_t> DosFile::lengthAtOpen() {
    return lengthOrFault(dos::lengthAtOpen(handle_));
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this != &other) {
        (void)close();
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

DosFile::~DosFile() {
    (void)close();
}

Checked<std::size_t> DosFile::read(std::span<char> buffer) {
    const std::int64_t n = dos::read(handle_, buffer);
    if (n < 0) {
        return dosFault(false);
    }
    return static_cast<std::size_t>(n);
}

Fault DosFile::write(std::span<const char> data) {
    const std::int64_t n = dos::write(handle_, data);
    return dosFault(n >= 0 && static_cast<std::size_t>(n) == data.size());
}

Fault DosFile::close() {
    if (handle_ < 0) {
        return Fault::none();
    }
    const bool closed = dos::close(handle_);
    handle_ = -1;
    return dosFault(closed);
}

} // namespace filedeck
