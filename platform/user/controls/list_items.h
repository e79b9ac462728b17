// The items of a list box. Items stay where they were stored; their order is kept in chunks of
// slot numbers, so that an insertion anywhere moves only a chunk of small integers: a sorted
// list filled in any order takes n log n rather than n squared, and no text is moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ListItem {
    std::string text;
    std::uintptr_t data = 0;
    bool selected = false;
};

class ListItems {
  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListItem& operator[](std::size_t index);
    const ListItem& operator[](std::size_t index) const;

    void insert(std::size_t index, ListItem item);
    void erase(std::size_t index);
    void clear();

    // The first index whose item goes after `text` by `less(text, item)`; size() when none.
    template <class Less> std::size_t upperBound(std::string_view text, Less less) const;

    // Every item in order.
    template <class F> void forEach(F f) {
        for (const auto& chunk : chunks_) {
            for (Slot slot : chunk) {
                f(store_[slot]);
            }
        }
    }
    template <class F> void forEach(F f) const {
        for (const auto& chunk : chunks_) {
            for (Slot slot : chunk) {
                f(store_[slot]);
            }
        }
    }

  private:
    using Slot = std::uint32_t;
    static constexpr std::size_t chunkSize = 128; // a chunk is split when it grows past this

    // The chunk that holds the index, and the index within it.
    std::size_t chunkOf(std::size_t index) const;
    Slot slotOf(std::size_t index) const;

    std::vector<ListItem> store_;           // the items, in no order
    std::vector<Slot> free_;                // slots of erased items, taken again first
    std::vector<std::vector<Slot>> chunks_; // the items' slots in list order
    std::vector<std::size_t> starts_;       // the index of each chunk's first item
    std::size_t size_ = 0;
};

template <class Less> std::size_t ListItems::upperBound(std::string_view text, Less less) const {
    // The first chunk whose last item goes after the text holds the place.
    std::size_t lo = 0, hi = chunks_.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (less(text, store_[chunks_[mid].back()])) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    if (lo == chunks_.size()) {
        return size_;
    }
    const auto& chunk = chunks_[lo];
    std::size_t a = 0, b = chunk.size();
    while (a < b) {
        std::size_t mid = (a + b) / 2;
        if (less(text, store_[chunk[mid]])) {
            b = mid;
        } else {
            a = mid + 1;
        }
    }
    return starts_[lo] + a;
}

} // namespace platform
