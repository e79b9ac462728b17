/*
 * Filters out deleted entries and orders entries in place, working on the raw record text. The two
 * steps are independent: sorting alone leaves deleted entries in the list, ordered among the
 * others.
 */
#include "store/sort_order.h"

#include <algorithm>
#include <cstring>

namespace vellory {

std::vector<IndexEntry> withoutDeleted(std::span<const IndexEntry> entries) {
    std::vector<IndexEntry> kept;
    kept.reserve(entries.size());
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
                 [](const IndexEntry& e) { return !e.isDeleted(); });
    return kept;
}

void sortEntries(std::span<IndexEntry> entries, Field key, bool descending) {
    // Any key but Name is taken as Address: it starts at offset 60 and compares 240 - 60 = 180
    // bytes. Name compares the whole record, so equal names fall into address order.
    const std::size_t from = key == Field::Name ? 0 : fieldSlice(Field::Address).offset;
    const std::size_t length = kEntryLength - from;
    // memcmp compares as unsigned bytes; the compared texts are all of one length.
    const auto compare = [from, length](const IndexEntry& a, const IndexEntry& b) {
        return std::memcmp(a.text().data() + from, b.text().data() + from, length);
    };
    if (descending) {
        // The test is > 0 and not >= 0 because std::sort needs equal records to compare false both
        // ways.
        std::sort(entries.begin(), entries.end(),
                  [&](const IndexEntry& a, const IndexEntry& b) { return compare(a, b) > 0; });
    } else {
        std::sort(entries.begin(), entries.end(),
                  [&](const IndexEntry& a, const IndexEntry& b) { return compare(a, b) < 0; });
    }
}

} // namespace vellory
