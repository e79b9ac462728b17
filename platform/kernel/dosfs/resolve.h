// From a DOS path to an entry below a drive's root: each component is looked up in its
// folder's scan by long name or alias, and each folder is opened below the root's
// descriptor just then, so the kernel keeps the walk inside the drive.
#pragma once

#include "kernel/dosfs/dospath.h"
#include "kernel/dosfs/folder_scan.h"
#include "kernel/dosfs/state.h"

#include <memory>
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
    // The folder that holds the last part, opened below the root during the walk; every
    // host call on the entry is an *at call on it. None for the root itself.
    std::shared_ptr<const HostFile> parent;
    bool reported = false; // the walk took in the host's reports

    // A folder named by the root, ".", ".." or a bare drive: no entry of its own.
    bool isSelf() const { return !entry && !isNew; }
    bool isRoot() const { return hostParts.empty(); }
    // The host names joined by "/", empty for the root.
    std::string relative() const;
    // The folder that holds the entry (for a folder named by itself: that folder).
    std::string relativeFolder() const;
    const std::string& name() const { return hostParts.back(); }
    int parentFd() const { return parent ? parent->fd() : -1; }
    // The host path as text, for traces and the few callers that hand a path to the host.
    std::string hostPath() const;
};

// Reads the location's entry again from the host, for calls that act on its attributes
// now (the scan may be older than a change of permissions). False when it is gone.
bool refreshEntry(Location& location);

// A change of the entry's name made here (made, replaced or gone): its folder's scan reads
// that entry again, and every folder cached below the path is forgotten (it now names
// something else, or nothing). The name is the one the entry has now, if not the location's.
void entryChanged(const Location& location, std::string_view name);
void entryChanged(const Location& location);

// Opens the location itself below its drive's root (links followed while inside).
HostFile openLocation(const Location& location, int flags, int& hostError);

std::string joinRelative(const std::vector<std::string>& parts, std::size_t count);

// Fails with a DOS error: 2 or 3 for what is not there, 5 for what leads out of the drive,
// 15 for a drive not in the table, 123 for a new name DOS may not hold.
std::optional<Location> resolvePath(std::string_view path, Need need, int& error);
// The same for a name to be made: also 5 for a drive's root itself and 80 for a name taken.
std::optional<Location> resolveNewName(std::string_view path, int& error);

// The folder of a search pattern and the pattern itself ("C:\A\*.*" gives C:\A and *.*).
// The folder is not opened yet: the search opens it.
struct SearchTarget {
    Location folder;
    std::string pattern;
    bool reported = false; // the walk to the folder took in the host's reports
};
std::optional<SearchTarget> resolveSearch(std::string_view path, int& error);

// The DOS error for a host error met while walking to a folder.
int walkError(int hostError);

} // namespace platform::dosfs
