// The order of the Sort command: records compared byte by byte as unsigned values from the
// key's first character to the end of the record, and the compaction that drops the items
// marked deleted.
#pragma once

#include "store/index_entry.h"

#include <span>
#include <vector>

namespace vellory {

// The kept records, in their order: all but those that carry the deletion mark.
std::vector<IndexEntry> withoutDeleted(std::span<const IndexEntry> entries);

// Name sorts on characters 1 to 240, Address on 61 to 240. The order of records whose
// compared texts are equal is not kept.
void sortEntries(std::span<IndexEntry> entries, Field key, bool descending);

} // namespace vellory
