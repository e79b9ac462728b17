#include "fileops/copy_file.h"

#include "win/dos.h"

#include <algorithm>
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

Fault copyBlocks(DosFile& source, DosFile& part, std::int64_t length,
                 const std::function<void(int)>& meter) {
    // No larger than the file: a small file needs no megabyte cleared for it.
    std::vector<char> buffer(
        static_cast<std::size_t>(std::clamp<std::int64_t>(length, 1, COPY_BLOCK * BLOCKS_PER_RUN)));
    std::int64_t done = 0;
    while (done < length) {
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(length - done, static_cast<std::int64_t>(buffer.size())));
        std::size_t got = 0;
        while (got < want) {
            auto n = source.read(std::span<char>(buffer.data() + got, want - got));
            if (!n.ok()) {
                return n.fault();
            }
            if (n.value() == 0) {
                return Fault{dos::ReadFault}; // shorter than it said
            }
            got += n.value();
        }
        if (const Fault fault = part.write(std::span<const char>(buffer.data(), got))) {
            return fault;
        }
        const std::int64_t before = done;
        done += static_cast<std::int64_t>(got);
        for (std::int64_t block = before / COPY_BLOCK + 1;
             block * COPY_BLOCK <= done && block * COPY_BLOCK < length; ++block) {
            meter(copiedPercentage(block * COPY_BLOCK, length));
        }
    }
    return Fault::none();
}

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
Fault copyUnnamed(DosFile& source, DosFile& part, std::int64_t length,
                  const std::string& destination, const std::function<void(int)>& meter) {
    meter(0);
    Fault fault = copyBlocks(source, part, length, meter);
    if (!fault) {
        fault = giveName(part, destination);
    }
    const Fault closed = part.close();
    return fault ? fault : closed;
}

} // namespace

int copiedPercentage(std::int64_t done, std::int64_t length) {
    return length > 0 ? static_cast<int>(done * 100 / length) : 100;
}

Fault copyFileContent(DosFile& source, std::int64_t length, const std::string& destination,
                      const std::function<void(int)>& meter) {
    auto unnamed = DosFile::createUnnamed(destination);
    if (unnamed.ok()) {
        if (const Fault fault = copyUnnamed(source, unnamed.value(), length, destination, meter)) {
            return fault;
        }
        meter(100);
        return Fault::none();
    }
    if (unnamed.fault().error != dos::NotSupported) {
        return unnamed.fault();
    }
    // A host that keeps no file without a name: a named part file beside the destination.
    auto created = createPartFile(destination);
    if (!created.ok()) {
        return created.fault();
    }
    auto& [part, partName] = created.value();
    meter(0);
    Fault fault = copyBlocks(source, part, length, meter);
    if (!fault) {
        fault = part.close();
    }
    if (!fault) {
        fault = takeName(partName, destination);
    }
    if (fault) {
        (void)part.close();
        (void)dos::remove(partName); // what was written goes; the error is the copy's
        return fault;
    }
    meter(100);
    return Fault::none();
}

} // namespace filedeck
