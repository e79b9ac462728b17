// How the file operations' panes move through folders and drives.
#pragma once

#include "frame/listing_entry.h"
#include "win/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace filedeck {

// "C:\DATA\SUB\" gives "C:\DATA\": the closing "\" removed, cut after the last one left.
std::string parentFolder(std::string_view folder);

// The folder a double click on the entry leads to: ".." the parent, a folder entered; a
// file leads nowhere.
std::optional<std::string> folderAfterDoubleClick(std::string_view folder,
                                                  const ListingEntry& entry);

// The root of the drive chosen in a drive box ("[-c-]" gives "C:\"); nothing when no item
// is chosen.
std::optional<std::string> chosenDriveRoot(HWND driveBox);

} // namespace filedeck
