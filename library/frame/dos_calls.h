// File and system operations as the trapped exports use them: each gives a Fault carrying
// the DOS error number, and a file is closed when its owner goes out of scope, so that a
// body abandoned by an early return leaves no file open.
#pragma once

#include "frame/fault.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace filedeck {

// The fault of a DOS call that reported its outcome; a failure without a number counts as
// a general failure.
Fault dosFault(bool succeeded);

class DosFile {
  public:
    static Checked<DosFile> open(std::string_view path, bool forWriting = false);
    static Checked<DosFile> create(std::string_view path);
    // Fails with FileExists when the entry is there already.
    static Checked<DosFile> createNew(std::string_view path);
    // A new file holding `bytes` (see dos::createWhole).
    static Checked<DosFile> createWhole(std::string_view path, std::span<const char> bytes);
    // A file that shows under `path` only once giveName() is called (see dos::createUnnamed).
    static Checked<DosFile> createUnnamed(std::string_view path);

    DosFile(DosFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    DosFile& operator=(DosFile&& other) noexcept;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    ~DosFile();

    // Bytes read, 0 at the end of the file.
    Checked<std::size_t> read(std::span<char> buffer);
    Fault write(std::span<const char> data);
    Fault close();
    // Shows a file made by createUnnamed() under its name; FileExists when that is taken.
    Fault giveName();
    // Puts a file made by createUnnamed() in place of the file of that name, in one step.
    Fault replaceOld(std::string_view path);
    // The file's length in bytes.
    Checked<std::int64_t> length();
    // Its length when open() opened it, without asking the host again.
    Checked<std::int64_t> lengthAtOpen();

  private:
    explicit DosFile(int handle) : handle_(handle) {}
    int handle_ = -1;
};

} // namespace filedeck
