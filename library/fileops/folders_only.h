// The make-folder dialog's own listing: only the folders of currentFolder, each line the 8.3
// name and the long name in upper case, sorted by long name.
#pragma once

#include "frame/fault.h"
#include "frame/listing_entry.h"

#include <string>
#include <string_view>

namespace filedeck {

constexpr std::size_t FOLDER_LINE_LENGTH = 272;
constexpr std::size_t FOLDER_LONG_NAME_COLUMN = 13;

// Columns 1 to 12 the 8.3 name, 13 to 272 the long name, both upper case and blank-padded.
std::string folderOnlyLine(std::string_view shortName, std::string_view longName);
// In ascending byte order of the long-name columns.
void sortByLongName(FolderListing& listing);

// Lists the folders of currentFolder (but ".") into the state's listing, at most 4096; at
// 4096 it beeps and says "First 4096 entries only". Fails when the folder cannot be read.
Fault listFoldersOnly();

} // namespace filedeck
