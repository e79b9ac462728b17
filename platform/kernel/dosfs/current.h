// The current folder of a drive as DOS spells it.
#pragma once

#include "kernel/dosfs/resolve.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dosfs {

// The 8.3 names of the drive's current folder, from the root down.
std::vector<std::string> currentDosParts(int drive);
// The full DOS path of a path, without touching the last error.
std::optional<std::string> fullDosPath(std::string_view path, int& error);
// True when the host folder is the current folder of its drive.
bool isCurrentFolder(int drive, const std::vector<std::string>& hostParts);
// True when the host parts are the current folder of the drive or one of its parents.
bool holdsCurrentFolder(int drive, const std::vector<std::string>& hostParts);
// The real host path of what a location reaches now (for a new entry: its folder's, and
// its name); AccessDenied when that lies outside the drive.
std::optional<std::string> realHostPath(const Location& location, int& error);

} // namespace platform::dosfs
