// How many items an index may hold, from the memory that was free at start-up.
#pragma once

#include <cstdint>

namespace vellory {

constexpr std::int32_t kCapacityLimit = 5000;

// Halve, divide by the record size, subtract one, round down to thousands, halve, at most
// 5000; every division truncates toward zero. Both indexes together then stay within half
// of the free memory. Each index has room for the result + 1 items.
std::int32_t capacityFor(std::uint64_t freeBytes);

} // namespace vellory
