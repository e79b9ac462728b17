// The single record of the DOS view: drive table, current drive, open files, open
// long-name searches, the folder cache, the last error and injected faults.
#pragma once

#include "kernel/dosfs/beneath.h"
#include "kernel/dosfs/faults.h"
#include "kernel/dosfs/folder_scan.h"
#include "kernel/dosfs/host_file.h"
#include "win/dos.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::dosfs {

struct Drive {
    std::string root;  // host folder as mapped, links resolved, without a trailing "/"
    DriveRoot host;    // its descriptor: every host call is made below it
    std::string label; // Windows-1252, upper case, empty for none
    // Host names of the current folder below the root, walked again from the root for
    // every use, so that a folder swapped on the host is seen at once.
    std::vector<std::string> current;
};

// The DOS names that are devices rather than files.
enum class Device { None, Nul, Printer };

struct OpenFile {
    HostFile file; // none for a device
    std::string dosPath;
    int drive = 0;
    std::string folder; // below the drive's root
    std::string name;   // host name in that folder, as opened
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t sizeAtOpen = 0; // as open() found it; 0 for a file made here or a device
    bool canRead = true;
    bool canWrite = true;
    Device kind = Device::None;
    std::string unnamedFor; // the DOS path a file without a name yet is to take
};

struct DosState {
    std::array<std::optional<Drive>, 26> drives;
    int currentDrive = 2;                                        // C:
    std::vector<std::optional<OpenFile>> files;                  // handle = firstHandle + index
    std::vector<std::shared_ptr<dos::SearchState>> longSearches; // FindFirstFile handles
    FolderCache cache;
    AliasBook aliases;
    int lastError = 0;
    bool componentWalk = false;   // walk paths one component at a time (tests)
    bool noOpenat2 = false;       // the kernel has no openat2
    bool noWatch = false;         // folders are not watched (tests)
    std::optional<bool> procFds;  // /proc/self/fd is there
    bool linkThroughProc = false; // the kernel links no file by its descriptor for us
    std::map<HostCall, std::pair<int, int>> faults; // error, times left
    std::array<std::optional<std::uint64_t>, 26> injectedFree;
};

constexpr int firstHandle = 5; // 0 to 4 are the standard devices
constexpr int handleCount = 250;

// Inline: a DOS call asks for it dozens of times.
inline DosState& dosState() {
    static DosState state;
    return state;
}
// Records a failure and returns false, or records success.
bool fail(int error);
// The same for calls that return a handle, a count or a position: -1.
int failed(int error);
void succeed();
// Index 0 to 25 of a drive letter, the current drive for 0; -1 for no letter.
int driveIndex(char letter);
const Drive* driveAt(int index);
// The drive's folder was removed on the host: a folder made again at the very path the drive
// was mapped to (its real path, no link on the way) becomes the drive's folder. False while
// there is none.
bool reopenDriveFolder(int index);
// The open file a handle names; null for a free or unknown handle.
OpenFile* fileOf(int handle);
// Whether the handle table has a file open on this host file (device and inode).
bool isOpenHere(std::uint64_t device, std::uint64_t inode);
// Gives a file without a name (O_TMPFILE) the host name `name` in `folder`; errno on failure.
bool linkUnnamed(int fd, int folder, const char* name);

} // namespace platform::dosfs
