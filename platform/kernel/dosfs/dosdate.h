// Time stamps as a FAT directory entry holds them, and as Windows FILETIME counts them.
#pragma once

#include <cstdint>

namespace platform::dosfs {

// date = (year - 1980) x 512 + month x 32 + day; time = hours x 2048 + minutes x 32 +
// seconds / 2. Years before 1980 give 1 January 1980, 0:00; after 2107 the last stamp.
struct DosStamp {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
};
DosStamp dosStamp(int year, int month, int day, int hour, int minute, int second);
// A host time (seconds since 1970, UTC) in the local time of this host.
DosStamp dosStampOf(std::int64_t unixSeconds);

// 100-nanosecond intervals since 1 January 1601 (UTC).
std::uint64_t fileTimeOf(std::int64_t unixSeconds, long nanoseconds);

} // namespace platform::dosfs
