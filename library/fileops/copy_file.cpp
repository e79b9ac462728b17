#include "fileops/copy_file.h"

#include "win/dos.h"

#include <array>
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

Fault copyBlocks(DosFile& source, DosFile& part, std::int64_t length,
                 const std::function<void(int)>& meter) {
    std::vector<char> buffer(static_cast<std::size_t>(COPY_BLOCK));
    std::int64_t remaining = length;
    while (remaining > 0) {
        const std::size_t want =
            static_cast<std::size_t>(remaining > COPY_BLOCK ? COPY_BLOCK : remaining);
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
        const bool lastBlock = remaining <= COPY_BLOCK;
        remaining -= static_cast<std::int64_t>(got);
        if (!lastBlock) {
            meter(copiedPercentage(length - remaining, length));
        }
    }
    return Fault::none();
}

// The complete copy takes the destination's name; an old file of that name goes first.
Fault takeName(const std::string& part, const std::string& destination) {
    if (dos::getAttributes(destination)) {
        if (const Fault fault = dosFault(dos::remove(destination))) {
            return fault;
        }
    }
    return dosFault(dos::rename(part, destination));
}

} // namespace

int copiedPercentage(std::int64_t done, std::int64_t length) {
    return length > 0 ? static_cast<int>(done * 100 / length) : 100;
}

Fault copyFileContent(DosFile& source, std::int64_t length, const std::string& destination,
                      const std::function<void(int)>& meter) {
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
