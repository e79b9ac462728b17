/*
 * Checks the packing of calendar times into DOS date and time words, and of Unix times into
 * 100-nanosecond counts.
 */
#include "kernel/dosfs/dosdate.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace platform::dosfs;

TEST(DosStamp, PacksDateAndTimeWords) {
    DosStamp stamp = dosStamp(1997, 6, 15, 13, 45, 31);
    EXPECT_EQ(stamp.date, (1997 - 1980) * 512 + 6 * 32 + 15);
    // Seconds are stored halved: 31 becomes 15 and the odd second is lost.
    EXPECT_EQ(stamp.time, 13 * 2048 + 45 * 32 + 15);
}

TEST(DosStamp, ClampsToTheRangeDosHolds) {
    // A year before 1980 moves the whole stamp to midnight on 1 January 1980, not just the year.
    EXPECT_EQ(dosStamp(1970, 5, 5, 5, 5, 5).date, 0 * 512 + 1 * 32 + 1);
    EXPECT_EQ(dosStamp(1970, 5, 5, 5, 5, 5).time, 0);
    EXPECT_EQ(dosStamp(2200, 1, 1, 0, 0, 0).date, 127 * 512 + 12 * 32 + 31);
}

TEST(DosStamp, OfAHostTimeUsesLocalTime) {
    std::tm local{};
    local.tm_year = 2005 - 1900;
    local.tm_mon = 2; // March
    local.tm_mday = 9;
    local.tm_hour = 8;
    local.tm_min = 7;
    local.tm_sec = 6;
    // Lets mktime work out daylight saving, so that the hour comes back unchanged.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    DosStamp stamp = dosStampOf(t);
    EXPECT_EQ(stamp.date, 25 * 512 + 3 * 32 + 9);
    EXPECT_EQ(stamp.time, 8 * 2048 + 7 * 32 + 3);
}

TEST(FileTime, CountsFrom1601) {
    EXPECT_EQ(fileTimeOf(0, 0), 116444736000000000ULL);
    // One second is 10,000,000 units and 500 nanoseconds are 5.
    EXPECT_EQ(fileTimeOf(1, 500), 116444736010000005ULL);
}
