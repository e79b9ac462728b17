#include "kernel/dosfs/current.h"

#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/dospath.h"
#include "kernel/dosfs/resolve.h"
#include "kernel/dosfs/state.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dosfs {

std::vector<std::string> currentDosParts(int drive) {
    const Drive* d = driveAt(drive);
    std::vector<std::string> parts;
    if (!d)
        return parts;
    std::vector<std::string> folder;
    for (const std::string& hostName : d->current) {
        int hostError = 0;
        auto scan = dosState().cache.get(hostPathOf(*d, folder), d->realRoot, false, hostError);
        const ScanEntry* entry = scan ? scan->byHostName(hostName) : nullptr;
        // A folder removed behind our back keeps the name it had on the host.
        parts.push_back(entry ? entry->alias : hostToAnsi(hostName).text);
        folder.push_back(hostName);
    }
    return parts;
}

std::optional<std::string> fullDosPath(std::string_view path, int& error) {
    std::optional<DosPath> split = splitDosPath(path, error);
    if (!split)
        return std::nullopt;
    int drive = driveIndex(split->drive);
    if (!driveAt(drive)) {
        error = dos::InvalidDrive;
        return std::nullopt;
    }
    std::vector<std::string> parts;
    if (!split->absolute)
        parts = currentDosParts(drive);
    for (const std::string& part : split->parts)
        applyPart(parts, part);
    return joinDosPath(static_cast<char>('A' + drive), parts);
}

bool isCurrentFolder(int drive, const std::vector<std::string>& hostParts) {
    const Drive* d = driveAt(drive);
    return d && d->current == hostParts;
}

bool holdsCurrentFolder(int drive, const std::vector<std::string>& hostParts) {
    const Drive* d = driveAt(drive);
    return d && d->current.size() >= hostParts.size() &&
           std::equal(hostParts.begin(), hostParts.end(), d->current.begin());
}

} // namespace platform::dosfs

namespace dos {

using namespace platform::dosfs;

DWORD driveMask() {
    DWORD mask = 0;
    for (int i = 0; i < 26; ++i)
        if (driveAt(i))
            mask |= DWORD{1} << i;
    return mask;
}

bool driveExists(char letter) {
    int index = driveIndex(letter);
    return letter != 0 && driveAt(index) != nullptr;
}

char currentDrive() {
    return static_cast<char>('A' + dosState().currentDrive);
}

bool setCurrentDrive(char letter) {
    int index = driveIndex(letter);
    if (letter == 0 || !driveAt(index))
        return fail(InvalidDrive);
    dosState().currentDrive = index;
    succeed();
    return true;
}

std::string volumeLabel(char letter) {
    const Drive* d = driveAt(driveIndex(letter));
    return d ? d->label : std::string();
}

std::optional<std::string> currentFolder(char drive) {
    int index = driveIndex(drive);
    if (!driveAt(index)) {
        fail(InvalidDrive);
        return std::nullopt;
    }
    succeed();
    return joinDosPath(static_cast<char>('A' + index), currentDosParts(index));
}

bool setCurrentFolder(std::string_view path) {
    int error = 0;
    std::optional<Location> folder = resolvePath(path, Need::Folder, error);
    if (!folder)
        return fail(error);
    dosState().drives[static_cast<std::size_t>(folder->drive)]->current = folder->hostParts;
    succeed();
    return true;
}

std::optional<std::string> fullPath(std::string_view path) {
    int error = 0;
    std::optional<std::string> full = fullDosPath(path, error);
    if (!full) {
        fail(error);
        return std::nullopt;
    }
    succeed();
    return full;
}

std::optional<std::string> hostPath(std::string_view path) {
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::MayBeNew, error);
    if (!location) {
        fail(error);
        return std::nullopt;
    }
    if (location->entry && location->entry->leavesDrive) {
        fail(AccessDenied);
        return std::nullopt;
    }
    succeed();
    return location->hostPath();
}

} // namespace dos
