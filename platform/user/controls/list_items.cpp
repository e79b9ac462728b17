/*
 * Maps a list index to an item in two steps: a binary search in starts_ finds the chunk, and the
 * chunk gives the slot in store_. Inserting and erasing change one chunk and then shift the starts
 * of the chunks after it. For the search to work, no chunk may stay empty and starts_ must match
 * the running chunk sizes. Indexes are not checked here, so callers pass valid ones.
 */
#include "controls/list_items.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

// Takes the last chunk starting at or before index: with starts 0 and 64, index 63 gives chunk 0
// and 64 gives chunk 1. The list must not be empty, or the subtraction wraps.
std::size_t ListItems::chunkOf(std::size_t index) const {
    auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    return static_cast<std::size_t>(std::distance(starts_.begin(), after)) - 1;
}

ListItems::Slot ListItems::slotOf(std::size_t index) const {
    std::size_t k = chunkOf(index);
    return chunks_[k][index - starts_[k]];
}

ListItem& ListItems::operator[](std::size_t index) {
    return store_[slotOf(index)];
}

const ListItem& ListItems::operator[](std::size_t index) const {
    return store_[slotOf(index)];
}

void ListItems::insert(std::size_t index, ListItem item) {
    Slot slot;
    if (free_.empty()) {
        slot = static_cast<Slot>(store_.size());
        // Growing store_ can move the items in memory, so references from operator[] do not
        // outlast an insert.
        store_.push_back(std::move(item));
    } else {
        slot = free_.back();
        free_.pop_back();
        store_[slot] = std::move(item);
    }
    if (chunks_.empty()) {
        chunks_.emplace_back();
        starts_.push_back(0);
    }
    // The end belongs to the last chunk.
    std::size_t k = index >= size_ ? chunks_.size() - 1 : chunkOf(index);
    auto& chunk = chunks_[k];
    chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(index - starts_[k]), slot);
    ++size_;
    for (std::size_t j = k + 1; j < starts_.size(); ++j) {
        ++starts_[j];
    }
    // At 129 slots the chunk splits into 64 and 65, and the new start is the old one plus 64. The
    // later starts already count the new item, so they need no further change.
    if (chunk.size() > chunkSize) {
        std::size_t half = chunk.size() / 2;
        std::vector<Slot> upper(chunk.begin() + static_cast<std::ptrdiff_t>(half), chunk.end());
        chunk.resize(half);
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(k + 1), std::move(upper));
        starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(k + 1), starts_[k] + half);
    }
}

void ListItems::erase(std::size_t index) {
    std::size_t k = chunkOf(index);
    auto& chunk = chunks_[k];
    auto at = chunk.begin() + static_cast<std::ptrdiff_t>(index - starts_[k]);
    store_[*at] = ListItem{}; // lets the text go now
    free_.push_back(*at);
    chunk.erase(at);
    --size_;
    for (std::size_t j = k + 1; j < starts_.size(); ++j) {
        --starts_[j];
    }
    // An empty chunk would share its start with the next one, and upperBound calls back() on
    // chunks.
    if (chunk.empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(k));
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (size_ == 0) {
        clear();
    }
}

void ListItems::clear() {
    store_.clear();
    free_.clear();
    chunks_.clear();
    starts_.clear();
    size_ = 0;
}

} // namespace platform
