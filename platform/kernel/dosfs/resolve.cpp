#include "kernel/dosfs/resolve.h"

#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/errors.h"
#include "win/dos.h"

#include <climits>
#include <sys/stat.h>

namespace platform::dosfs {
namespace {

constexpr std::size_t maxHostName = 255;

std::string joinHost(const std::string& root, const std::vector<std::string>& parts,
                     std::size_t count) {
    std::string path = root;
    for (std::size_t i = 0; i < count; ++i) {
        if (path.empty() || path.back() != '/')
            path.push_back('/');
        path += parts[i];
    }
    return path;
}

// The host name for a name the program wants to create.
std::optional<std::string> newHostName(std::string_view ansi, int& error) {
    bool valid =
        !ansi.empty() && ansi != "." && ansi != ".." && ansi.back() != '.' && ansi.back() != ' ';
    for (char c : ansi)
        valid = valid && isNameByte(c);
    std::optional<std::string> host = valid ? ansiToHost(ansi) : std::nullopt;
    if (!host) {
        error = dos::InvalidName;
        return std::nullopt;
    }
    if (host->size() > maxHostName) {
        error = dos::PathNotFound;
        return std::nullopt;
    }
    return host;
}

bool isDotPart(const std::string& part) {
    return part == "." || part == "..";
}

// Walks `parts` from `start`; the last part is looked up according to `need`.
std::optional<Location> walk(int driveNumber, const Drive& drive, std::vector<std::string> start,
                             const std::vector<std::string>& parts, Need need, int& error) {
    // Built in place: GCC 12 at -O2 takes a moved Location's empty entry for uninitialised.
    std::optional<Location> result(std::in_place);
    Location& location = *result;
    location.drive = driveNumber;
    location.hostParts = std::move(start);
    FolderCache& cache = dosState().cache;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        bool last = i + 1 == parts.size();
        if (isDotPart(part)) {
            if (part == ".." && !location.hostParts.empty())
                location.hostParts.pop_back();
            location.entry.reset();
            continue;
        }
        int hostError = 0;
        std::string folder = joinHost(drive.root, location.hostParts, location.hostParts.size());
        auto scan = cache.get(folder, drive.realRoot, false, hostError);
        if (!scan) {
            error = dosErrorOf(hostError, HostOp::List);
            if (error == dos::FileNotFound)
                error = dos::PathNotFound;
            return std::nullopt;
        }
        const ScanEntry* entry = scan->lookup(part);
        if (!entry) {
            if (last && need == Need::MayBeNew) {
                std::optional<std::string> host = newHostName(part, error);
                if (!host)
                    return std::nullopt;
                location.hostParts.push_back(std::move(*host));
                location.entry.reset();
                location.isNew = true;
                return result;
            }
            error = last && need != Need::Folder ? dos::FileNotFound : dos::PathNotFound;
            return std::nullopt;
        }
        bool entered = !last || need == Need::Folder;
        if (entered && (entry->attributes & dos::Folder) == 0) {
            error = dos::PathNotFound;
            return std::nullopt;
        }
        if (entered && entry->leavesDrive) {
            error = dos::AccessDenied;
            return std::nullopt;
        }
        location.hostParts.push_back(entry->hostName);
        location.entry.emplace(*entry);
    }
    return result;
}

} // namespace

bool refreshEntry(Location& location) {
    if (!location.entry)
        return true;
    return statEntry(location.hostFolder(), driveAt(location.drive)->realRoot, *location.entry);
}

std::string hostPathOf(const Drive& drive, const std::vector<std::string>& parts) {
    return joinHost(drive.root, parts, parts.size());
}

std::string Location::hostPath() const {
    return hostPathOf(*driveAt(drive), hostParts);
}

std::string Location::hostFolder() const {
    if (isSelf())
        return hostPath();
    return joinHost(driveAt(drive)->root, hostParts, hostParts.size() - 1);
}

std::optional<Location> resolvePath(std::string_view path, Need need, int& error) {
    std::optional<DosPath> split = splitDosPath(path, error);
    if (!split)
        return std::nullopt;
    int number = driveIndex(split->drive);
    const Drive* drive = driveAt(number);
    if (!drive) {
        error = dos::InvalidDrive;
        return std::nullopt;
    }
    std::vector<std::string> start;
    if (!split->absolute)
        start = drive->current;
    std::optional<Location> location =
        walk(number, *drive, std::move(start), split->parts, need, error);
    if (location && need == Need::Folder && location->isSelf()) {
        // Named by itself (".", "..", the root): it must still be there.
        struct stat st {};
        if (stat(location->hostPath().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            error = dos::PathNotFound;
            return std::nullopt;
        }
    }
    return location;
}

std::optional<SearchTarget> resolveSearch(std::string_view path, int& error) {
    std::optional<DosPath> split = splitDosPath(path, error);
    if (!split)
        return std::nullopt;
    // "C:\DATA\" and "C:" name no entries to search for.
    char last = path.back();
    if (split->parts.empty() || last == '\\' || last == '/' || last == ':') {
        error = dos::FileNotFound;
        return std::nullopt;
    }
    int number = driveIndex(split->drive);
    const Drive* drive = driveAt(number);
    if (!drive) {
        error = dos::InvalidDrive;
        return std::nullopt;
    }
    SearchTarget target;
    target.pattern = split->parts.back();
    split->parts.pop_back();
    std::vector<std::string> start;
    if (!split->absolute)
        start = drive->current;
    std::optional<Location> folder =
        walk(number, *drive, std::move(start), split->parts, Need::Folder, error);
    if (!folder)
        return std::nullopt;
    target.folder = std::move(*folder);
    return target;
}

} // namespace platform::dosfs
