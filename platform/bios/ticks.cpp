// The BIOS tick counter: the 8253's 1193180 Hz divided by 65536, counted from midnight.
#include "platform/host.h"
#include "win/bios.h"

#include <cstdint>

namespace {

std::uint64_t msSinceMidnight(const platform::LocalTime& t) {
    return ((static_cast<std::uint64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 +
           t.millisecond;
}

} // namespace

DWORD biosTickCount() {
    std::uint64_t ms = msSinceMidnight(platform::host().localTime());
    return static_cast<DWORD>(ms * BIOS_TIMER_HZ / 65536 / 1000);
}

void biosWaitTick() {
    std::uint64_t ms = msSinceMidnight(platform::host().localTime());
    std::uint64_t tick = ms * BIOS_TIMER_HZ / 65536 / 1000;
    // The first millisecond of the next tick, rounded up.
    std::uint64_t next = ((tick + 1) * 65536 * 1000 + BIOS_TIMER_HZ - 1) / BIOS_TIMER_HZ;
    platform::host().sleep(static_cast<std::uint32_t>(next > ms ? next - ms : 1));
}
