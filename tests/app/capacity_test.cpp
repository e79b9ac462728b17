/*
 * Checks a table of free memory sizes against the capacity that capacityFor derives from each, one
 * named test per row.
 */
#include "store/capacity.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vellory {
namespace {

struct CapacityCase {
    std::uint64_t freeBytes;
    std::int32_t capacity;
};

void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.freeBytes << " bytes";
}

class CapacityTest : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(CapacityTest, FollowsTheFreeMemory) {
    EXPECT_EQ(capacityFor(GetParam().freeBytes), GetParam().capacity);
}

// One byte below 480'480 the capacity falls from 500 straight to 0. The rows from 16 MiB up stay
// at 5000, even 4'000'000'000, which a signed 32-bit integer could not hold. The byte count forms
// the test name, so it must not occur twice.
INSTANTIATE_TEST_SUITE_P(Table, CapacityTest,
                         ::testing::Values(CapacityCase{2'000'000, 2000},
                                           CapacityCase{20 * 1024 * 1024, 5000},
                                           CapacityCase{16 * 1024 * 1024, 5000},
                                           CapacityCase{480'480, 500}, CapacityCase{480'479, 0},
                                           CapacityCase{100, 0}, CapacityCase{0, 0},
                                           CapacityCase{4'000'000'000ull, 5000}),
                         [](const auto& i) { return "Free" + std::to_string(i.param.freeBytes); });

} // namespace
} // namespace vellory
