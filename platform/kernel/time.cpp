// All time comes from the host's clock (virtual under the headless host).
#include "platform/host.h"
#include "platform/screen.h"
#include "win/kernel.h"

DWORD GetTickCount() {
    return static_cast<DWORD>(platform::host().milliseconds());
}

DWORD GetCurrentTime() {
    return GetTickCount();
}

void Sleep(DWORD ms) {
    // What was drawn before the wait must be on the display during it (a status message's hold).
    if (platform::screen().hasDirty())
        platform::host().present(platform::screen().takeDirty());
    platform::host().sleep(ms);
}

namespace platform {

LocalTime localTime() {
    return host().localTime();
}

} // namespace platform

void GetLocalTime(LPSYSTEMTIME time) {
    if (!time)
        return;
    platform::LocalTime t = platform::localTime();
    time->wYear = static_cast<WORD>(t.year);
    time->wMonth = static_cast<WORD>(t.month);
    time->wDayOfWeek = static_cast<WORD>(t.dayOfWeek);
    time->wDay = static_cast<WORD>(t.day);
    time->wHour = static_cast<WORD>(t.hour);
    time->wMinute = static_cast<WORD>(t.minute);
    time->wSecond = static_cast<WORD>(t.second);
    time->wMilliseconds = static_cast<WORD>(t.millisecond);
}
