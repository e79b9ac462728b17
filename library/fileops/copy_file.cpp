#include "fileops/copy_file.h"

#include "win/dos.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace filedeck {

namespace {

// The folder part of a path, with its closing "\".
std::string folderOf(const std::string& path) {
    const auto last = path.rfind('\\');
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// A new file beside the destination that nobody else names.
Checked<std::pair<DosFile, std::string>> createPartFile(const std::string& destination) {
    const std::string folder = folderOf(destination);
    for (int n = 0; n < 1000; ++n) {
        const std::string name = folder + "~COPY" + std::to_string(n) + ".TMP";
        auto file = DosFile::createNew(name);
        if (file.ok()) {
            return std::pair<DosFile, std::string>{std::move(file.value()), name};
        }
        if (file.fault().error != dos::FileExists) {
            return file.fault();
        }
    }
    return Fault{dos::CannotMake};
}

// The meter moves on after every block of 32000 bytes but the last, as a block loop moves
// it; the disk is read and written in runs of blocks, which a host with large pages and
// read-ahead copies at its own speed.
constexpr std::int64_t BLOCKS_PER_RUN = 32;

// The bytes of a copy, read from the source run by run; the first run may be read ahead,
// before the file it goes to is made.
class Blocks {
  public:
    // A file of one block is copied through room on the stack: nothing to clear or free per
    // file of a copy of many small ones. Room on the heap for a larger one, no larger than it.
    Blocks(DosFile& source, std::int64_t length)
        : source_(source), length_(length),
          runs_(length > COPY_BLOCK
                    ? static_cast<std::size_t>(std::min(length, COPY_BLOCK * BLOCKS_PER_RUN))
                    : 0),
          buffer_(runs_.empty() ? std::span<char>(oneBlock_) : std::span<char>(runs_)) {}
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;

    Fault readAhead() {
        ahead_ = true;
        return readRun(0, aheadBytes_);
    }
    std::span<const char> ahead() const { return {buffer_.data(), aheadBytes_}; }

    Fault copyTo(DosFile& part, const std::function<void(int)>& meter) {
        std::int64_t done = 0;
        while (done < length_) {
            std::size_t got = 0;
            if (done == 0 && ahead_) {
                got = aheadBytes_;
            } else if (const Fault fault = readRun(done, got)) {
                return fault;
            }
            if (const Fault fault = part.write(std::span<const char>(buffer_.data(), got))) {
                return fault;
            }
            const std::int64_t before = done;
            done += static_cast<std::int64_t>(got);
            for (std::int64_t block = before / COPY_BLOCK + 1;
                 block * COPY_BLOCK <= done && block * COPY_BLOCK < length_; ++block) {
                meter(copiedPercentage(block * COPY_BLOCK, length_));
            }
        }
        return Fault::none();
    }

  private:
    // The run that follows `done` bytes, whole.
    Fault readRun(std::int64_t done, std::size_t& got) {
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(length_ - done, static_cast<std::int64_t>(buffer_.size())));
        got = 0;
        while (got < want) {
            auto n = source_.read(std::span<char>(buffer_.data() + got, want - got));
            if (!n.ok()) {
                return n.fault();
            }
            if (n.value() == 0) {
                return Fault{dos::ReadFault}; // shorter than it said
            }
            got += n.value();
        }
        return Fault::none();
    }

    DosFile& source_;
    std::int64_t length_;
    std::array<char, COPY_BLOCK> oneBlock_;
    std::vector<char> runs_;
    std::span<char> buffer_;
    bool ahead_ = false;
    std::size_t aheadBytes_ = 0;
};

// Whether the old file of the destination's name may make way. Nobody was asked about a
// hidden or system file (the test for an existing file does not find one), and DOS creates
// no file over it: the copy fails as DOS would rather than delete it.
Fault oldFileMayGo(const std::string& destination) {
    const std::optional<BYTE> attributes = dos::getAttributes(destination);
    if (attributes && (*attributes & (dos::Hidden | dos::System)) != 0) {
        return Fault{dos::AccessDenied};
    }
    return Fault::none();
}

Fault removeOldFile(const std::string& destination) {
    if (const Fault fault = oldFileMayGo(destination)) {
        return fault;
    }
    return dosFault(dos::remove(destination));
}

// The complete copy takes the destination's name; an old file of that name goes only now.
Fault takeName(const std::string& part, const std::string& destination) {
    if (dos::rename(part, destination)) {
        return Fault::none();
    }
    if (dos::lastError() != dos::FileExists) {
        return dosFault(false);
    }
    if (const Fault fault = removeOldFile(destination)) {
        return fault;
    }
    return dosFault(dos::rename(part, destination));
}

// The same for a copy written without a name, which takes the old file's place in one step.
Fault giveName(DosFile& part, const std::string& destination) {
    const Fault fault = part.giveName();
    if (fault.error != dos::FileExists) {
        return fault;
    }
    if (const Fault refused = oldFileMayGo(destination)) {
        return refused;
    }
    return part.replaceOld(destination);
}

// Through a file without a name until it is complete: nothing to clear away if it fails.
Fault copyUnnamed(Blocks& blocks, DosFile& part, const std::string& destination,
                  const std::function<void(int)>& meter) {
    Fault fault = blocks.copyTo(part, meter);
    if (!fault) {
        fault = giveName(part, destination);
    }
    const Fault closed = part.close();
    return fault ? fault : closed;
}

// A host that keeps no file without a name: a named part file beside the destination.
Fault copyThroughPartFile(Blocks& blocks, const std::string& destination,
                          const std::function<void(int)>& meter) {
    auto created = createPartFile(destination);
    if (!created.ok()) {
        return created.fault();
    }
    auto& [part, partName] = created.value();
    Fault fault = blocks.copyTo(part, meter);
    if (!fault) {
        fault = part.close();
    }
    if (!fault) {
        fault = takeName(partName, destination);
    }
    if (fault) {
        (void)part.close();
        (void)dos::remove(partName); // what was written goes; the error is the copy's
    }
    return fault;
}

// A new file of one block is made whole under its name once its bytes are read: one host call
// where a file without a name takes two, and it shows unfinished only while the host makes and
// writes it in one DOS call. A larger file, which a copy cut short would leave in part for
// longer, and one that takes the place of another go without a name until they are complete.
Fault copyAnyWay(DosFile& source, std::int64_t length, const std::string& destination,
                 const std::function<void(int)>& meter) {
    Blocks blocks(source, length);
    meter(0);
    if (length <= COPY_BLOCK) {
        if (const Fault fault = blocks.readAhead()) {
            return fault;
        }
        auto made = DosFile::createWhole(destination, blocks.ahead()); // never a device
        if (made.ok()) {
            if (const Fault fault = made.value().close()) {
                (void)dos::remove(destination); // whole but not closed: it goes all the same
                return fault;
            }
            return Fault::none();
        }
        if (made.fault().error != dos::FileExists) {
            return made.fault();
        }
        // A file of that name (one to overwrite, or a hidden one): as for a large file.
    }
    auto unnamed = DosFile::createUnnamed(destination);
    if (unnamed.ok()) {
        return copyUnnamed(blocks, unnamed.value(), destination, meter);
    }
    if (unnamed.fault().error != dos::NotSupported) {
        return unnamed.fault();
    }
    return copyThroughPartFile(blocks, destination, meter);
}

} // namespace

int copiedPercentage(std::int64_t done, std::int64_t length) {
    return length > 0 ? static_cast<int>(done * 100 / length) : 100;
}

Fault copyFileContent(DosFile& source, std::int64_t length, const std::string& destination,
                      const std::function<void(int)>& meter) {
    if (const Fault fault = copyAnyWay(source, length, destination, meter)) {
        return fault;
    }
    meter(100);
    return Fault::none();
}

} // namespace filedeck
