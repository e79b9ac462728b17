#include "store/index_entry.h"

#include <algorithm>

namespace vellory {

IndexEntry::IndexEntry() {
    chars_.fill(' ');
}

std::optional<IndexEntry> IndexEntry::fromRecord(std::string_view record) {
    if (record.size() != kEntryLength) {
        return std::nullopt;
    }
    IndexEntry entry;
    std::copy(record.begin(), record.end(), entry.chars_.begin());
    return entry;
}

std::string_view IndexEntry::field(Field which) const {
    const FieldSlice slice = fieldSlice(which);
    return text().substr(slice.offset, slice.width);
}

void IndexEntry::setField(Field which, std::string_view value) {
    const FieldSlice slice = fieldSlice(which);
    const auto start = chars_.begin() + static_cast<std::ptrdiff_t>(slice.offset);
    const auto end = start + static_cast<std::ptrdiff_t>(slice.width);
    std::fill(start, end, ' ');
    const std::string_view kept = value.substr(0, slice.width);
    std::copy(kept.begin(), kept.end(), start);
}

IndexEntry makeEntry(std::string_view name, std::string_view address, std::string_view what) {
    IndexEntry entry;
    entry.setField(Field::Name, name);
    entry.setField(Field::Address, address);
    entry.setField(Field::What, what);
    return entry;
}

} // namespace vellory
