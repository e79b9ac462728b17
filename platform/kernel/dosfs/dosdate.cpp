#include "kernel/dosfs/dosdate.h"

#include <ctime>

namespace platform::dosfs {

DosStamp dosStamp(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1980)
        return {static_cast<std::uint16_t>((0 << 9) | (1 << 5) | 1), 0};
    if (year > 2107)
        return {static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31),
                static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29)};
    DosStamp stamp;
    stamp.date = static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    stamp.time = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
    return stamp;
}

DosStamp dosStampOf(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) // beyond what the calendar holds: the nearest end
        return unixSeconds > 0 ? dosStamp(2108, 1, 1, 0, 0, 0) : dosStamp(1980, 1, 1, 0, 0, 0);
    // A leap second still fits the 5 bits of seconds / 2.
    int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return dosStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, second);
}

std::uint64_t fileTimeOf(std::int64_t unixSeconds, long nanoseconds) {
    constexpr std::int64_t secondsFrom1601To1970 = 11644473600LL;
    constexpr std::int64_t lastSecond = 0x7FFFFFFFFFFFFFFFLL / 10000000LL - 1;
    if (unixSeconds < -secondsFrom1601To1970)
        return 0;
    // Far in the future: the last time the field holds.
    std::int64_t seconds = unixSeconds > lastSecond - secondsFrom1601To1970
                               ? lastSecond
                               : unixSeconds + secondsFrom1601To1970;
    return static_cast<std::uint64_t>(seconds) * 10000000ULL +
           static_cast<std::uint64_t>(nanoseconds / 100);
}

} // namespace platform::dosfs
