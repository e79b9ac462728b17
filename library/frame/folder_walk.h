// The walks through folders and drives that the folder dialogs share: a double click on a
// list line and a notification of the drive box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace filedeck {

struct ListingEntry;

// The folder a double click on the entry leads to from the folder (ending with "\"): the
// parent for "..", the folder itself for any other folder entry; nothing for a file.
std::optional<std::string> folderAfterDoubleClick(std::string_view folder,
                                                  const ListingEntry& entry);

// The drive letter (upper case) of the drive box's chosen item; with none chosen the system
// beep sounds and there is nothing.
std::optional<char> chosenDrive(int dialogNumber);

} // namespace filedeck
