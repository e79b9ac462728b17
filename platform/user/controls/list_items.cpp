#include "controls/list_items.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

std::size_t ListItems::chunkOf(std::size_t index) const {
    auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    return static_cast<std::size_t>(std::distance(starts_.begin(), after)) - 1;
}

ListItem& ListItems::operator[](std::size_t index) {
    std::size_t k = chunkOf(index);
    return chunks_[k][index - starts_[k]];
}

const ListItem& ListItems::operator[](std::size_t index) const {
    std::size_t k = chunkOf(index);
    return chunks_[k][index - starts_[k]];
}

void ListItems::insert(std::size_t index, ListItem item) {
    if (chunks_.empty()) {
        chunks_.emplace_back();
        starts_.push_back(0);
    }
    // The end belongs to the last chunk.
    std::size_t k = index >= size_ ? chunks_.size() - 1 : chunkOf(index);
    auto& chunk = chunks_[k];
    chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(index - starts_[k]), std::move(item));
    ++size_;
    for (std::size_t j = k + 1; j < starts_.size(); ++j) {
        ++starts_[j];
    }
    if (chunk.size() > chunkSize) {
        std::size_t half = chunk.size() / 2;
        std::vector<ListItem> upper(
            std::make_move_iterator(chunk.begin() + static_cast<std::ptrdiff_t>(half)),
            std::make_move_iterator(chunk.end()));
        chunk.resize(half);
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(k + 1), std::move(upper));
        starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(k + 1), starts_[k] + half);
    }
}

void ListItems::erase(std::size_t index) {
    std::size_t k = chunkOf(index);
    auto& chunk = chunks_[k];
    chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(index - starts_[k]));
    --size_;
    for (std::size_t j = k + 1; j < starts_.size(); ++j) {
        --starts_[j];
    }
    if (chunk.empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(k));
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

void ListItems::clear() {
    chunks_.clear();
    starts_.clear();
    size_ = 0;
}

} // namespace platform
