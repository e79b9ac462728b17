// Where a search stands: the folder's scan it walks and the next position in it.
#pragma once

#include "kernel/dosfs/folder_scan.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::dosfs {

// DOS matches 8.3 names under an attribute mask; Windows matches long or 8.3 names and
// finds every kind of entry but the volume label.
enum class SearchRules { Dos, Windows };

struct Found {
    std::string shortName;
    std::string longName;
    BYTE attributes = 0;
    std::uint64_t size = 0;
    std::int64_t mtime = 0;
    long mtimeNanoseconds = 0;
    bool link = false;
};

} // namespace platform::dosfs

namespace dos {

struct SearchState {
    std::shared_ptr<const platform::dosfs::FolderScan> scan;
    platform::dosfs::SearchRules rules = platform::dosfs::SearchRules::Dos;
    std::string pattern;
    unsigned mask = 0;
    bool root = false;
    std::string label;                 // the volume label's entry name, when searched
    std::optional<std::uint32_t> only; // a name without wildcards: just this entry
    std::size_t position = 0;          // label, ".", "..", then the entries
};

} // namespace dos

namespace platform::dosfs {

// Starts a search; false with a DOS error when nothing is found.
std::shared_ptr<dos::SearchState> startSearch(std::string_view path, unsigned mask,
                                              SearchRules rules, Found& found, int& error);
// The next entry; false at the end.
bool continueSearch(dos::SearchState& search, Found& found);

// The label's entry name: upper case, 8 characters, a period and 3 more when longer.
std::string labelEntryName(std::string_view label);

} // namespace platform::dosfs
