// The drive table from the command line, and the current drive and folder at start.
#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/state.h"
#include "platform/lifecycle.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dosfs {
namespace {

constexpr std::size_t labelLimit = 11;

// The host folder of a option with links resolved; nothing when it is not a folder.
std::optional<std::string> realFolder(const std::string& path) {
    char real[PATH_MAX];
    struct stat st {};
    if (!realpath(path.c_str(), real) || stat(real, &st) != 0)
        return std::nullopt;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return std::nullopt;
    }
    return std::string(real);
}

std::optional<Drive> makeDrive(const std::string& folder, const std::string& label) {
    std::optional<std::string> real = realFolder(folder);
    if (!real)
        return std::nullopt;
    Drive drive;
    drive.root = *real;
    drive.host.realRoot = *real;
    drive.host.folder = HostFile(open(real->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (drive.host.fd() < 0)
        return std::nullopt;
    drive.label = toUpperAnsi(hostToAnsi(label).text.substr(0, labelLimit));
    return drive;
}

// "L=/folder" or "L=/folder,LABEL"; a comma followed by a path belongs to the folder.
bool addDrive(const std::string& option, std::string& error) {
    if (option.size() < 3 || option[1] != '=') {
        error = "bad --drive \"" + option + "\": expected L=/folder[,LABEL]";
        return false;
    }
    char letter = toUpperAnsi(option[0]);
    if (letter < 'A' || letter > 'Z') {
        error = "bad --drive \"" + option + "\": the drive must be a letter";
        return false;
    }
    std::string folder = option.substr(2);
    std::string label;
    std::size_t comma = folder.rfind(',');
    if (comma != std::string::npos && folder.find('/', comma) == std::string::npos) {
        label = folder.substr(comma + 1);
        folder.resize(comma);
    }
    if (folder.empty() || folder.front() != '/') {
        error = "bad --drive \"" + option + "\": the folder must be an absolute path";
        return false;
    }
    errno = 0;
    std::optional<Drive> drive = makeDrive(folder, label);
    if (!drive) {
        error = "bad --drive \"" + option + "\": " + folder + ": " +
                std::strerror(errno ? errno : ENOTDIR);
        return false;
    }
    dosState().drives[static_cast<std::size_t>(letter - 'A')] = std::move(*drive);
    return true;
}

std::vector<std::string> partsBelow(const std::string& path, const std::string& root) {
    std::vector<std::string> parts;
    std::size_t pos = root == "/" ? 1 : root.size() + 1;
    while (pos < path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string::npos)
            end = path.size();
        if (end > pos)
            parts.push_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

// The drive that holds the host's current folder (the longest mapped prefix) becomes
// the current drive, with that folder as its current folder.
void takeHostCurrentFolder() {
    DosState& state = dosState();
    char buffer[PATH_MAX];
    std::optional<std::string> cwd;
    if (getcwd(buffer, sizeof buffer))
        cwd = realFolder(buffer);
    int best = -1;
    for (int i = 0; i < 26 && cwd; ++i) {
        const Drive* d = driveAt(i);
        if (d && isInside(*cwd, d->root) &&
            (best < 0 || d->root.size() > driveAt(best)->root.size()))
            best = i;
    }
    if (best >= 0) {
        state.currentDrive = best;
        Drive& drive = *state.drives[static_cast<std::size_t>(best)];
        drive.current = partsBelow(*cwd, drive.root);
        return;
    }
    state.currentDrive = driveAt(2) ? 2 : 0;
    for (int i = 0; i < 26; ++i)
        if (driveAt(i) && !driveAt(state.currentDrive))
            state.currentDrive = i;
}

} // namespace

bool reopenDriveFolder(int index) {
    std::optional<Drive>& drive = dosState().drives[static_cast<std::size_t>(index)];
    if (!drive)
        return false;
    HostFile folder(open(drive->root.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (folder.fd() < 0 || fstat(folder.fd(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_nlink == 0)
        return false;
    // Where the kernel took the path: a link swapped in on the way leads elsewhere.
    char real[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(folder.fd());
    const ssize_t n = readlink(self.c_str(), real, sizeof real - 1);
    if (n <= 0 || std::string_view(real, static_cast<std::size_t>(n)) != drive->host.realRoot)
        return false;
    drive->host.folder = std::move(folder);
    return true;
}

} // namespace platform::dosfs

namespace platform {

using namespace dosfs;

bool dosStartup(const std::vector<std::string>& driveSpecs, std::string& error) {
    DosState& state = dosState();
    state = DosState{};
    if (std::optional<Drive> root = makeDrive("/", ""))
        state.drives[2] = std::move(*root);
    for (const std::string& option : driveSpecs) {
        if (!addDrive(option, error))
            return false;
    }
    takeHostCurrentFolder();
    return true;
}

} // namespace platform
