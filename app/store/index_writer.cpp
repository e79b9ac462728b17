#include "store/index_writer.h"

#include "win/dos.h"

#include <string>
#include <vector>

namespace vellory {

namespace {

constexpr std::size_t kLineBytes = kEntryLength + 2;
// Records go to the disk in blocks of this many lines.
constexpr std::size_t kLinesPerWrite = 256;
constexpr int kTempNames = 1000;

std::string folderOf(std::string_view path) {
    const auto slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? std::string_view()
                                                       : path.substr(0, slash + 1));
}

// A new file beside the target, under a name nothing else uses; -1 and the DOS error when
// none can be made.
int createTemporary(const std::string& folder, std::string& name) {
    for (int n = 1; n <= kTempNames; ++n) {
        std::string number = std::to_string(n);
        name = folder + "~IDX" + std::string(4 - number.size(), '0') + number + ".TMP";
        const int handle = dos::createNew(name);
        if (handle >= 0 || dos::lastError() != dos::FileExists) {
            return handle;
        }
    }
    return -1;
}

int writeRecords(int handle, std::span<const IndexEntry> entries) {
    std::string block;
    block.reserve(kLinesPerWrite * kLineBytes);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        block += entries[i].text();
        block += "\r\n";
        if (block.size() == kLinesPerWrite * kLineBytes || i + 1 == entries.size()) {
            if (dos::write(handle, block) != static_cast<std::int64_t>(block.size())) {
                return dos::lastError();
            }
            block.clear();
        }
    }
    return dos::commit(handle) ? dos::NoError : dos::lastError();
}

int failure() {
    const int error = dos::lastError();
    return error != dos::NoError ? error : static_cast<int>(dos::GeneralFailure);
}

// Through a file without a name, which takes the index's name once it is complete and on
// the disk: a write cut short (a kill, a full disk) leaves no file behind. NotSupported where
// the host keeps no such file.
int writeUnnamed(std::string_view path, std::span<const IndexEntry> entries,
                 std::string_view backup) {
    const int handle = dos::createUnnamed(path);
    if (handle < 0) {
        return failure();
    }
    int error = writeRecords(handle, entries);
    if (error == dos::NoError && !dos::replace(handle, path, backup)) {
        error = failure();
    }
    if (!dos::close(handle) && error == dos::NoError) {
        error = failure();
    }
    return error;
}

// Through a new file beside the target, which is put in place of the old one.
int writeBeside(std::string_view path, std::span<const IndexEntry> entries,
                std::string_view backup) {
    std::string temporary;
    const int handle = createTemporary(folderOf(path), temporary);
    if (handle < 0) {
        return failure();
    }
    int error = writeRecords(handle, entries);
    if (!dos::close(handle) && error == dos::NoError) {
        error = failure();
    }
    if (error == dos::NoError && !dos::replace(temporary, path, backup)) {
        error = failure();
    }
    if (error != dos::NoError) {
        dos::remove(temporary);
    }
    return error;
}

} // namespace

int writeIndexFile(std::string_view path, std::span<const IndexEntry> entries,
                   std::string_view backupPath) {
    const std::string_view backup = !backupPath.empty() && dos::exists(path) ? backupPath : "";
    const int error = writeUnnamed(path, entries, backup);
    return error == dos::NotSupported ? writeBeside(path, entries, backup) : error;
}

} // namespace vellory
