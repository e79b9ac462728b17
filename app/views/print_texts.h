// The texts that Print puts on paper: the lines of the index list and the blocks of single
// items with their printer control codes.
#pragma once

#include "store/index_entry.h"

#include <cstdint>
#include <string>

namespace vellory {

// The number right-aligned in 4 characters (a longer one keeps its last 4 digits), a blank,
// the first 30 characters of the Name, a blank, the first 50 of the Address.
std::string indexLine(std::int32_t number, const IndexEntry& entry);

// What one run of Print Item shares between its blocks.
struct ItemRun {
    std::string fileName;
    std::int32_t count = 0;
    std::string clock; // "09:05:03"
    std::string dateText;
    std::string reset; // ESC "@"
    std::string boldOn;
    std::string boldOff;
};

// The bytes of one item's block; the first block of a run starts with the printer's set-up
// and the run's header.
std::string itemBlock(const ItemRun& run, bool first, std::int32_t number, const IndexEntry& entry);
// Form feed, bell and reset, as every run ends.
std::string itemRunEnd(const ItemRun& run);

} // namespace vellory
