/*
 * Checks what the system calls report about version, processor, memory and time. Memory and time
 * come from the scenario, which must exist before they are asked for.
 */
#include "platform/scenario.h"
#include "win/kernel.h"

#include <gtest/gtest.h>

namespace {

TEST(System, VersionReadsWindows395OnDos7) {
    DWORD v = GetVersion();
    // The low word holds the major version in its low byte and the minor in its high byte; the DOS
    // version is in the high word.
    EXPECT_EQ(LOBYTE(LOWORD(v)), 3);
    EXPECT_EQ(HIBYTE(LOWORD(v)), 95);
    EXPECT_EQ(HIWORD(v), 0x0700);
}

TEST(System, WinFlagsDescribeAnEnhancedMode486) {
    EXPECT_EQ(GetWinFlags(), WF_PMODE | WF_ENHANCED | WF_80x87 | WF_CPU486);
}

TEST(System, FreeSpaceIsTheHostsSaturatedToADword) {
    // Values up to 0xFFFFFFFF pass unchanged. One more, 0x100000000, would wrap to 0 if it were
    // cut to 32 bits, so it has to saturate.
    const struct {
        std::uint64_t host;
        DWORD reported;
    } cases[] = {
        {2000000, 2000000},           {16ull << 20, 16u << 20},
        {0xFFFFFFFFull, 0xFFFFFFFFu}, {0x100000000ull, 0xFFFFFFFFu},
        {64ull << 30, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        platform::ScenarioSetup setup;
        setup.freeMemory = c.host;
        platform::Scenario scenario(setup);
        EXPECT_EQ(GetFreeSpace(0), c.reported) << c.host;
    }
}

TEST(System, LocalTimeIsTheScenariosDate) {
    platform::Scenario scenario;
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, 1997);
    EXPECT_EQ(t.wMonth, 1);
    EXPECT_EQ(t.wDay, 5);
    EXPECT_EQ(t.wDayOfWeek, 0); // a Sunday
    EXPECT_EQ(t.wHour, 9);
    EXPECT_EQ(t.wMinute, 5);
    EXPECT_EQ(t.wSecond, 3);
    GetLocalTime(nullptr); // refused quietly
}

} // namespace
