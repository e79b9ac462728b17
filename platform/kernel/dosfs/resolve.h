// From a DOS path to a host path: each component is looked up in its folder's scan by
// long name or alias, so the host path is built only from names that exist there and
// never climbs above the drive's root.
#pragma once

#include "kernel/dosfs/dospath.h"
#include "kernel/dosfs/folder_scan.h"
#include "kernel/dosfs/state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dosfs {

enum class Need {
    Existing, // the entry must exist
    MayBeNew, // the folder must exist; the last name may be new (and must be a valid name)
    Folder,   // a folder that may be entered
};

struct Location {
    int drive = 0;
    std::vector<std::string> hostParts; // below the root; the last one is the entry
    std::optional<ScanEntry> entry;     // the last part; none for a folder named by itself
    bool isNew = false;                 // the last part does not exist yet

    // A folder named by the root, ".", ".." or a bare drive: no entry of its own.
    bool isSelf() const { return !entry && !isNew; }
    std::string hostPath() const;
    // The host folder that holds the entry (for a folder named by itself: that folder).
    std::string hostFolder() const;
};

// Reads the location's entry again from the host, for calls that act on its attributes
// now (the scan may be older than a change of permissions). False when it is gone.
bool refreshEntry(Location& location);

std::string hostPathOf(const Drive& drive, const std::vector<std::string>& parts);

// Fails with a DOS error: 2 or 3 for what is not there, 5 for a link out of the drive,
// 15 for a drive not in the table, 123 for a new name DOS may not hold.
std::optional<Location> resolvePath(std::string_view path, Need need, int& error);

// The folder of a search pattern and the pattern itself ("C:\A\*.*" gives C:\A and *.*).
struct SearchTarget {
    Location folder;
    std::string pattern;
};
std::optional<SearchTarget> resolveSearch(std::string_view path, int& error);

} // namespace platform::dosfs
