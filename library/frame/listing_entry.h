// One folder as the library's dialogs list it: an entry's fixed-width listing line beside
// its attribute bits (those of the FAT directory entry).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace filedeck {

constexpr std::size_t LISTING_LINE_LENGTH = 310;
constexpr int MOST_LISTED_ENTRIES = 4096;

// Columns of a listing line, counted from 1 as the dialogs name them.
constexpr std::size_t SHORT_NAME_COLUMN = 1;    // 12 characters: the 8.3 name
constexpr std::size_t SIZE_COLUMN = 13;         // 9 characters: size, "<Dir>" or "<Name>"
constexpr std::size_t DISPLAY_NAME_COLUMN = 50; // to the end: the long name

enum AttributeBit : std::int32_t {
    READ_ONLY_BIT = 1,
    HIDDEN_BIT = 2,
    SYSTEM_BIT = 4,
    VOLUME_LABEL_BIT = 8,
    FOLDER_BIT = 16,
    ARCHIVE_BIT = 32,
};

struct ListingEntry {
    std::string line; // exactly LISTING_LINE_LENGTH characters
    std::int32_t attributes = 0;
    // The size in full: the line's column keeps only its last 9 digits.
    std::uint64_t size = 0;
    // A link, shown as what it points to: what deletes or moves a folder never enters it.
    bool link = false;
    // The long name as the search gave it, whole (empty for ".." and the disk's name).
    std::string longName{};

    // The 8.3 name: columns 1 to 12 without the blanks at both ends.
    std::string shortName() const;
    // The display name: column 50 on without the blanks at both ends.
    std::string displayName() const;
    bool isFolder() const { return (attributes & FOLDER_BIT) != 0; }
    bool isVolumeLabel() const { return (attributes & VOLUME_LABEL_BIT) != 0; }
};

struct FolderListing {
    std::vector<ListingEntry> entries; // at most MOST_LISTED_ENTRIES, in listing order

    int entryCount() const { return static_cast<int>(entries.size()); }
};

// What the search tells of one entry, before it becomes a listing line.
struct ListingSource {
    std::string shortName;   // as the search gives it
    std::string displayName; // the long name ("..", the label's 8.3 name)
    std::int32_t attributes = 0;
    std::uint16_t date = 0; // (year - 1980) x 512 + month x 32 + day
    std::uint16_t time = 0; // hours x 2048 + minutes x 32 + seconds / 2
    std::uint64_t size = 0;
    bool link = false;
};

// The listing line of an entry: names in their case (folders and the label in upper case,
// files in lower case), the size or its marker, date, time, attribute letters, display name.
std::string listingLine(const ListingSource& source);
// Whether a file's 8.3 name has the extension of the filter ("*": every file); a name without
// a "." is compared as a whole. Without regard to case.
bool passesFilter(std::string_view shortName, std::string_view extensionFilter);
// In ascending byte order of the display-name columns (50 to 310).
void sortListing(FolderListing& listing);
// The attribute class of an entry: the highest of read-only (1), hidden (2), system (3),
// volume label (4) and folder (5); 0 for none of them.
int attributeClass(std::int32_t attributes);

} // namespace filedeck
