// Keeping a file that is about to be replaced under its backup name, as Copy and Rename do
// when the user answers Yes to "Back it up?".
#pragma once

#include "frame/fault.h"

#include <string>

namespace filedeck {

// Whether two names of one folder find the same entry (a long name and its 8.3 name).
bool sameEntry(const std::string& path, const std::string& otherPath);

// Gives the file folder + name its backup name in that folder, in place of an older backup.
// A file that already carries its own backup name (x.bak) cannot be kept under it: that
// fails with FileExists and changes nothing, rather than delete the file as the older
// backup.
Fault keepAsBackup(const std::string& folder, const std::string& name);

} // namespace filedeck
