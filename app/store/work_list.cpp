/*
 * Holds lines up to a limit fixed by create and refuses further ones instead of growing.
 */
#include "store/work_list.h"

#include <algorithm>
#include <cassert>

namespace vellory {

void WorkList::create(std::int32_t capacity) {
    // Zero or a negative capacity still gives room for one line; 10 gives 11.
    room_ = std::max(capacity, 0) + 1;
    lines_ = {};
    lines_.reserve(static_cast<std::size_t>(room_));
}

bool WorkList::add(std::string_view line) {
    if (full()) {
        return false;
    }
    lines_.emplace_back(line);
    return true;
}

const std::string& WorkList::line(std::int32_t position) const {
    assert(position >= 0 && position < count());
    return lines_[static_cast<std::size_t>(position)];
}

} // namespace vellory
