/*
 * Turns a DOS path into a Location: the drive, the host names below its root and, usually, an open
 * descriptor for the folder holding the last part. resolvePath and resolveSearch split the path,
 * choose the drive and the starting folder, and leave the lookups to walk, which finds each named
 * part through the folder cache. Failures come back as an empty optional with a DOS error in the
 * caller's variable. After a name is changed on the host, entryChanged has to be called so that
 * the shared cache in dosState() does not go on serving the old scan.
 */
#include "kernel/dosfs/resolve.h"

#include "kernel/dosfs/beneath.h"
#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/errors.h"
#include "win/dos.h"

#include <cerrno>
#include <fcntl.h>

namespace platform::dosfs {
namespace {

constexpr std::size_t maxHostName = 255;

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
    // Measured after conversion, since that is the name the host gets; the limit is for one name,
    // not for the path.
    if (host->size() > maxHostName) {
        error = dos::PathNotFound;
        return std::nullopt;
    }
    return host;
}

bool isDotPart(const std::string& part) {
    return part == "." || part == "..";
}

std::shared_ptr<const HostFile> share(HostFile file) {
    return std::make_shared<const HostFile>(std::move(file));
}

// Walks `parts` from `start`; the last part is looked up according to `need`. A folder
// asked for is opened once more at the end unless `checkFolder` is false (a search opens
// it itself).
std::optional<Location> walk(int driveNumber, std::vector<std::string> start,
                             const std::vector<std::string>& parts, Need need, bool checkFolder,
                             int& error) {
    // Built in place: GCC 12 at -O2 takes a moved Location's empty entry for uninitialised.
    std::optional<Location> result(std::in_place);
    Location& location = *result;
    location.drive = driveNumber;
    location.hostParts = std::move(start);
    location.hostParts.reserve(location.hostParts.size() + parts.size());
    FolderCache& cache = dosState().cache;
    bool parentKnown = false; // location.parent holds the folder of the last part
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        bool last = i + 1 == parts.size();
        // Dot parts are settled on the text of the path, without a host call: from {A, B}, "..\C"
        // leaves {A} and looks C up there. At the root ".." stays put. Clearing the entry makes a
        // path that ends in a dot part a folder named by itself.
        if (isDotPart(part)) {
            if (part == ".." && !location.hostParts.empty())
                location.hostParts.pop_back();
            location.entry.reset();
            parentKnown = false;
            continue;
        }
        int hostError = 0;
        // The folder reached so far is asked of the cache for each named part; false spares
        // rereading the size and time of its entries.
        std::optional<OpenFolder> folder =
            cache.open(driveNumber, joinRelative(location.hostParts, location.hostParts.size()),
                       false, hostError, location.reported);
        location.reported = true; // what the host changes from now on is no older than this call
        if (!folder) {
            error = walkError(hostError);
            return std::nullopt;
        }
        const ScanEntry* entry = cache.find(driveNumber, *folder, part);
        if (!entry) {
            // Only the last part may be new: a missing folder earlier in the path falls through to
            // PathNotFound.
            if (last && need == Need::MayBeNew) {
                std::optional<std::string> host = newHostName(part, error);
                if (!host)
                    return std::nullopt;
                location.hostParts.push_back(std::move(*host));
                location.entry.reset();
                location.isNew = true;
                location.parent = folder->folder;
                return result;
            }
            error = last && need != Need::Folder ? dos::FileNotFound : dos::PathNotFound;
            return std::nullopt;
        }
        // The last part is entered just when a folder is wanted. Otherwise it may be a file or
        // lead off the drive, and the caller judges that from the entry.
        bool entered = !last || need == Need::Folder;
        if (entered && entry->leavesDrive) {
            error = dos::AccessDenied;
            return std::nullopt;
        }
        if (entered && (entry->attributes & dos::Folder) == 0) {
            error = dos::PathNotFound;
            return std::nullopt;
        }
        // The host's spelling goes into the path, so an alias or another letter case in the
        // request does not reach host calls.
        location.hostParts.push_back(entry->hostName);
        if (last) { // a folder on the way needs no entry of its own
            location.entry.emplace(*entry);
            location.parent = folder->folder;
            parentKnown = true;
        }
    }
    // Reached when the path had no parts or ended in a dot part. For "C:" with the current folder
    // {A, B}, this opens A as the folder holding B. The root has no parent, and parentFd() then
    // gives -1.
    if (!location.hostParts.empty() && !parentKnown) {
        int hostError = 0;
        HostFile parent = openBeneath(driveAt(driveNumber)->host, location.relativeFolder(),
                                      O_PATH | O_DIRECTORY, hostError);
        if (parent.fd() < 0) {
            error = walkError(hostError);
            return std::nullopt;
        }
        location.parent = share(std::move(parent));
    }
    if (need == Need::Folder && checkFolder) {
        // The folder itself must be there now, below the root (a link is followed by the
        // kernel, not by what its folder's scan said of it).
        int hostError = 0;
        HostFile self = openLocation(location, O_PATH | O_DIRECTORY, hostError);
        if (self.fd() < 0) {
            error = walkError(hostError);
            return std::nullopt;
        }
    }
    return result;
}

} // namespace

int walkError(int hostError) {
    if (hostError == EXDEV)
        return dos::AccessDenied; // it leads out of the drive
    // What is missing during a walk is a folder, so FileNotFound becomes PathNotFound.
    int error = dosErrorOf(hostError, HostOp::List);
    return error == dos::FileNotFound ? dos::PathNotFound : error;
}

// count must not exceed parts.size(). Parts {A, B, C} with a count of 2 give "A/B", with no
// leading slash, as these paths are relative to the drive's root.
std::string joinRelative(const std::vector<std::string>& parts, std::size_t count) {
    std::string path;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            path.push_back('/');
        path += parts[i];
    }
    return path;
}

std::string Location::relative() const {
    return joinRelative(hostParts, hostParts.size());
}

std::string Location::relativeFolder() const {
    return joinRelative(hostParts, hostParts.empty() ? 0 : hostParts.size() - 1);
}

std::string Location::hostPath() const {
    const std::string& root = driveAt(drive)->root;
    std::string path = relative();
    if (path.empty())
        return root;
    return root == "/" ? "/" + path : root + "/" + path;
}

HostFile openLocation(const Location& location, int flags, int& hostError) {
    return openBeneath(driveAt(location.drive)->host, location.relative(), flags, hostError);
}

// A new name or a folder named by itself has nothing to reread and counts as success, so callers
// test isNew and isSelf() themselves.
bool refreshEntry(Location& location) {
    if (!location.entry)
        return true;
    return statEntry(driveAt(location.drive)->host, location.parentFd(), location.relativeFolder(),
                     *location.entry);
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
    return walk(number, std::move(start), split->parts, need, true, error);
}

std::optional<Location> resolveNewName(std::string_view path, int& error) {
    std::optional<Location> location = resolvePath(path, Need::MayBeNew, error);
    // The last branch also takes a failed lookup: it returns the empty optional with resolvePath's
    // error kept.
    if (location && location->isSelf())
        error = dos::AccessDenied;
    else if (location && !location->isNew)
        error = dos::FileExists;
    else
        return location;
    return std::nullopt;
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
    // The last part stays unresolved, even "." or "..", since the search itself matches it within
    // the folder.
    target.pattern = split->parts.back();
    split->parts.pop_back();
    std::vector<std::string> start;
    if (!split->absolute)
        start = drive->current;
    // No folder parts means nothing to walk: "*.TXT" searches the current folder as it stands,
    // with no parent opened.
    if (split->parts.empty()) {
        target.folder.drive = number;
        target.folder.hostParts = std::move(start);
        return target;
    }
    std::optional<Location> folder =
        walk(number, std::move(start), split->parts, Need::Folder, false, error);
    if (!folder)
        return std::nullopt;
    target.reported = folder->reported;
    target.folder = std::move(*folder);
    return target;
}

void entryChanged(const Location& location, std::string_view name) {
    FolderCache& cache = dosState().cache;
    cache.changedHere(location.drive, location.relativeFolder(), location.parentFd(), {name});
    cache.invalidate(location.drive, location.relative());
}

void entryChanged(const Location& location) {
    // name() reads the last host part, so the location must not be the root.
    entryChanged(location, location.name());
}

} // namespace platform::dosfs
