/*
 * Keeps each index's items, path and modified flag in an array slot chosen by kind, next to the
 * work list and current file that the commands share. The capacity has to be set through create
 * first; until then it is 0 and an index takes one item. Appending and replacing the whole
 * contents keep to the same limit.
 */
#include "store/index_store.h"

#include <algorithm>
#include <cassert>

namespace vellory {

std::int32_t IndexStore::room() const {
    // A negative capacity counts as 0, so there is room for at least one item; a capacity of 99
    // gives 100.
    return std::max(capacity, 0) + 1;
}

void IndexStore::createEmpty(Index& index) const {
    index.entries = {};
    // With the full room reserved, appending up to the limit does not move the items, and
    // references to them stay valid.
    index.entries.reserve(static_cast<std::size_t>(room()));
}

void IndexStore::create(std::int32_t newCapacity) {
    capacity = newCapacity;
    for (Index& index : indexes_) {
        createEmpty(index);
    }
    workList.create(capacity);
}

std::int32_t IndexStore::count(IndexKind kind) const {
    return static_cast<std::int32_t>(of(kind).entries.size());
}

const IndexEntry& IndexStore::entry(std::int32_t position, IndexKind kind) const {
    assert(position >= 0 && position < count(kind));
    return of(kind).entries[static_cast<std::size_t>(position)];
}

bool IndexStore::append(const IndexEntry& entry, IndexKind kind) {
    if (!hasRoom(kind)) {
        return false;
    }
    Index& index = of(kind);
    index.entries.push_back(entry);
    index.modified = true;
    return true;
}

void IndexStore::replace(std::int32_t position, const IndexEntry& entry, IndexKind kind) {
    assert(position >= 0 && position < count(kind));
    of(kind).entries[static_cast<std::size_t>(position)] = entry;
}

void IndexStore::replaceAll(std::span<const IndexEntry> items, bool modified, IndexKind kind) {
    // Built aside first: the items may be a view of this very index (a sort).
    std::vector<IndexEntry> fresh;
    fresh.reserve(static_cast<std::size_t>(room()));
    // Items beyond the room are dropped from the end without notice: with room for 100, a sequence
    // of 120 keeps its first 100.
    const std::size_t kept = std::min(items.size(), static_cast<std::size_t>(room()));
    fresh.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(kept));
    Index& index = of(kind);
    index.entries = std::move(fresh);
    index.modified = modified;
}

void IndexStore::clear(IndexKind kind) {
    Index& index = of(kind);
    createEmpty(index);
    index.filePath.clear();
}

void IndexStore::setActive(IndexKind kind) {
    activeKind = kind;
    currentFile = of(kind).filePath;
}

IndexStore& indexStore() {
    static IndexStore store;
    return store;
}

} // namespace vellory
