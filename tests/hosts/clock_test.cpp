/*
 * Proves that time in a scenario is virtual: it moves by what the program sleeps or the test
 * advances. Tick count, local time and BIOS counter are compared with sums from a known start
 * time.
 */
#include "platform/scenario.h"
#include "win/bios.h"
#include "win/kernel.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualClock, FiftyFourTicksOfSleepMoveTheClockBy2970Ms) {
    platform::Scenario scenario;
    DWORD before = 0, after = 0;
    SYSTEMTIME later{};
    ASSERT_TRUE(scenario.start([&] {
        before = GetTickCount();
        // 2970 ms after 09:05:03.000 is 09:05:05.970, the time expected below.
        Sleep(54 * 55);
        after = GetTickCount();
        GetLocalTime(&later);
        return 0;
    })) << scenario.startError();
    EXPECT_TRUE(scenario.ended());
    EXPECT_EQ(after - before, 2970u);
    EXPECT_EQ(later.wHour, 9);
    EXPECT_EQ(later.wMinute, 5);
    EXPECT_EQ(later.wSecond, 5);
    EXPECT_EQ(later.wMilliseconds, 970);
}

TEST(VirtualClock, TheTestSetsDateAndTimeAndTheClockCrossesMidnight) {
    platform::ScenarioSetup setup;
    // Day 5 is a Friday. Adding 600 ms to 23:59:59.500 gives 00:00:00.100 on Saturday, 1 January
    // 2000.
    setup.start = platform::LocalTime{1999, 12, 31, 5, 23, 59, 59, 500};
    platform::Scenario scenario(setup);
    scenario.advance(600); // no program: only the clock moves
    SYSTEMTIME t{};
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, 2000);
    EXPECT_EQ(t.wMonth, 1);
    EXPECT_EQ(t.wDay, 1);
    EXPECT_EQ(t.wDayOfWeek, 6); // a Saturday
    EXPECT_EQ(t.wHour, 0);
    EXPECT_EQ(t.wMilliseconds, 100);
}

TEST(BiosTicks, CountFromMidnightAt18Point2PerSecond) {
    platform::Scenario scenario; // 09:05:03
    // 32,703 s since midnight x 1193180 / 65536.
    EXPECT_EQ(biosTickCount(), 595406u);
    DWORD t = biosTickCount();
    biosWaitTick();
    EXPECT_EQ(biosTickCount(), t + 1);
    biosWaitTick();
    EXPECT_EQ(biosTickCount(), t + 2);
}

TEST(BiosTicks, AProgramSpinningOnTheCounterStillSeesItMove) {
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] {
        DWORD t = biosTickCount();
        // The loop neither sleeps nor takes messages, so reading the counter must itself let time
        // go on.
        while (biosTickCount() == t) {
        }
        return 0;
    }));
    EXPECT_TRUE(scenario.ended());
}

} // namespace
