// What the system says about itself: version, processor flags, free memory.
#include "platform/host.h"
#include "win/kernel.h"

#include <algorithm>

DWORD GetVersion() {
    // Low word: Windows 3.95 (major in the low byte); high word: DOS 7.0 (major in the high byte).
    constexpr DWORD windows = 3 | (95 << 8);
    constexpr DWORD dos = (7 << 8) | 0;
    return windows | (dos << 16);
}

DWORD GetWinFlags() {
    return WF_PMODE | WF_ENHANCED | WF_80x87 | WF_CPU486;
}

DWORD GetFreeSpace(UINT) {
    return static_cast<DWORD>(std::min<std::uint64_t>(platform::host().freeMemory(), 0xFFFFFFFFu));
}
