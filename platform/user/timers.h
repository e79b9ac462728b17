// Timers tick at the platform's 55 ms; WM_TIMER is made when a timer is due, never queued.
#pragma once

#include "wm.h"

#include <optional>

namespace platform::wm {

// The first due timer that passes the filter, as a WM_TIMER message; with `remove` its next
// tick is scheduled (one message however late it is).
bool takeDueTimer(HWND filter, bool remove, MSG& out);
std::optional<std::uint64_t> nextTimerDue(HWND filter);
void killWindowTimers(HWND hwnd);

} // namespace platform::wm
