// The single record of the DOS view: drive table, current drive, open files, open
// long-name searches, the folder cache, the last error and injected faults.
#pragma once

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
    std::string root;     // host folder as mapped, without a trailing "/" (but "/" itself)
    std::string realRoot; // the same with links resolved, to tell what lies inside
    std::string label;    // Windows-1252, upper case, empty for none
    std::vector<std::string> current; // host names of the current folder below the root
};

struct OpenFile {
    HostFile file;
    std::string dosPath;
    std::string hostFolder;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

struct DosState {
    std::array<std::optional<Drive>, 26> drives;
    int currentDrive = 2;                                        // C:
    std::vector<std::optional<OpenFile>> files;                  // handle = firstHandle + index
    std::vector<std::shared_ptr<dos::SearchState>> longSearches; // FindFirstFile handles
    FolderCache cache;
    int lastError = 0;
    std::map<HostCall, std::pair<int, int>> faults; // error, times left
    std::array<std::optional<std::uint64_t>, 26> injectedFree;
};

constexpr int firstHandle = 5; // 0 to 4 are the standard devices
constexpr int handleCount = 250;

DosState& dosState();
// Records a failure and returns false, or records success.
bool fail(int error);
// The same for calls that return a handle, a count or a position: -1.
int failed(int error);
void succeed();
// Index 0 to 25 of a drive letter, the current drive for 0; -1 for no letter.
int driveIndex(char letter);
const Drive* driveAt(int index);

} // namespace platform::dosfs
