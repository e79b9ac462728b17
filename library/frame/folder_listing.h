// The folder listing that the file dialogs share: it lists currentFolder of the library's
// state into its FolderListing and fills a dialog's standard pane from it: the folder box
// 1001, the list 1002, the drive box 1004 and (but in the KILL dialog) the name field 1006.
//
// After fillFolderPane the listing describes exactly what list 1002 shows, line for line in
// the same order, and readSelection gives the entry of the line the user picked.
#pragma once

#include "frame/fault.h"
#include "frame/listing_entry.h"

#include <string>
#include <string_view>

namespace filedeck {

// The controls of a folder pane.
constexpr int FOLDER_BOX = 1001;
constexpr int FOLDER_LIST = 1002;
constexpr int DRIVE_BOX = 1004;
constexpr int NAME_FIELD = 1006;

// Lists currentFolder with extensionFilter into the state's listing: every entry found with
// the attribute mask 63 but ".", files that the filter refuses left out, at most 4096,
// sorted by display name. At 4096 it beeps and says "First 4096 entries only!". The long
// names come from the same one search of the folder. Fails when the folder cannot be read.
Fault listFolder();

// The long name of an entry of a folder (the process's current folder when none is given),
// empty when there is no such entry. The names come from one search of the folder, kept
// until the next listFolder or forgetLongNames; a dialog that lists a folder in a loop of
// its own calls forgetLongNames first, so that each of its listings reads the folder once.
std::string longNameOf(std::string_view shortName, std::string_view folder = {});
void forgetLongNames();

// Enters currentFolder, shows it in box 1001, lists it, fills list 1002 and the drive box,
// selects the first line (selectedIndex 0) and, but in the KILL dialog, puts the first
// entry's 8.3 name into 1006. List lines are the display names, in the DIR dialog the first
// 47 columns of each line instead.
Fault fillFolderPane(int dialogNumber);

// The entry of the current line of list 1002, which becomes selectedIndex; nullptr (and
// nothing changes) when the list has no current line.
const ListingEntry* readSelection(int dialogNumber);

// currentFolder in lower case, shortened to n characters.
std::string shortFolderText(int n);

// Makes the drive that the path names (its first character) and the path the current ones.
Fault enterFolder(std::string_view path);

} // namespace filedeck
