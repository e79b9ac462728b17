// How the file operations' panes move through folders and drives.
#pragma once

#include "frame/listing_entry.h"
#include "win/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace filedeck {

// The longest path the DOS view takes, without its NUL.
constexpr std::size_t LONGEST_PATH = 259;
// The longest folder a pane lists, its closing "\" included: its search, the folder and
// "*.*", must still be a path.
constexpr std::size_t LONGEST_FOLDER = LONGEST_PATH - 3;

// "C:\DATA\SUB\" gives "C:\DATA\": the closing "\" removed, cut after the last one left.
std::string parentFolder(std::string_view folder);

// The folder a double click on the entry leads to: ".." the parent, a folder entered; a
// file leads nowhere, and so does a folder too deep to be listed, which the user is told.
std::optional<std::string> folderAfterDoubleClick(std::string_view folder,
                                                  const ListingEntry& entry);

// The root of the drive chosen in a drive box ("[-c-]" gives "C:\"); nothing when no item
// is chosen.
std::optional<std::string> chosenDriveRoot(HWND driveBox);

} // namespace filedeck
