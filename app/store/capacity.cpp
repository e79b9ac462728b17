#include "store/capacity.h"

#include "store/index_entry.h"

namespace vellory {

std::int32_t capacityFor(std::uint64_t freeBytes) {
    const std::int64_t half = static_cast<std::int64_t>(freeBytes / 2);
    const std::int64_t records = half / static_cast<std::int64_t>(kEntryLength) - 1;
    const std::int64_t thousands = (records / 1000) * 1000 / 2;
    if (thousands > kCapacityLimit) {
        return kCapacityLimit;
    }
    return static_cast<std::int32_t>(thousands);
}

} // namespace vellory
