#include "kernel/dosfs/current.h"

#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/dospath.h"
#include "kernel/dosfs/resolve.h"
#include "kernel/dosfs/state.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dosfs {

std::vector<std::string> currentDosParts(int drive) {
    const Drive* d = driveAt(drive);
    std::vector<std::string> parts;
    if (!d)
        return parts;
    for (std::size_t i = 0; i < d->current.size(); ++i) {
        int hostError = 0;
        auto folder = dosState().cache.open(drive, joinRelative(d->current, i), false, hostError);
        const ScanEntry* entry = folder ? folder->scan->byHostName(d->current[i]) : nullptr;
        // A folder removed behind our back keeps the name it had on the host.
        parts.push_back(entry ? entry->alias : hostToAnsi(d->current[i]).text);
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

std::optional<std::string> realHostPath(const Location& location, int& error) {
    // What the kernel reached below the root, named by the path it has now.
    int hostError = 0;
    HostFile reached = location.isNew ? HostFile(fcntl(location.parentFd(), F_DUPFD_CLOEXEC, 0))
                                      : openLocation(location, O_PATH, hostError);
    if (reached.fd() < 0) {
        error = walkError(hostError ? hostError : errno);
        return std::nullopt;
    }
    char real[PATH_MAX];
    std::string link = "/proc/self/fd/" + std::to_string(reached.fd());
    ssize_t n = readlink(link.c_str(), real, sizeof real - 1);
    const Drive& drive = *driveAt(location.drive);
    if (n <= 0)
        return location.hostPath(); // no /proc: the path as walked
    std::string path(real, static_cast<std::size_t>(n));
    if (!isInside(path, drive.host.realRoot)) {
        error = dos::AccessDenied;
        return std::nullopt;
    }
    if (location.isNew)
        path += (path == "/" ? "" : "/") + location.name();
    return path;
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
    std::optional<std::string> real = realHostPath(*location, error);
    if (!real) {
        fail(error);
        return std::nullopt;
    }
    succeed();
    return real;
}

} // namespace dos
