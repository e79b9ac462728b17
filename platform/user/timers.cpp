#include "timers.h"

#include <algorithm>

namespace platform::wm {
namespace {

constexpr UINT tickMs = 55;

bool passes(const Timer& t, HWND filter) {
    return filter == nullptr || t.hwnd == filter ||
           (filter == reinterpret_cast<HWND>(std::intptr_t{-1}) && t.hwnd == nullptr);
}

UINT roundToTicks(UINT ms) {
    UINT ticks = (ms + tickMs - 1) / tickMs;
    return std::max<UINT>(ticks, 1) * tickMs;
}

} // namespace

bool takeDueTimer(HWND filter, bool remove, MSG& out) {
    auto& s = state();
    std::uint64_t t = now();
    for (Timer& timer : s.timers) {
        if (!passes(timer, filter) || timer.due > t)
            continue;
        out = MSG{timer.hwnd,
                  WM_TIMER,
                  timer.id,
                  reinterpret_cast<LPARAM>(timer.proc),
                  static_cast<DWORD>(t),
                  s.cursorPos};
        if (remove) {
            timer.due += timer.period;
            if (timer.due <= t)
                timer.due = t + timer.period;
        }
        return true;
    }
    return false;
}

std::optional<std::uint64_t> nextTimerDue(HWND filter) {
    std::optional<std::uint64_t> best;
    for (const Timer& timer : state().timers)
        if (passes(timer, filter) && (!best || timer.due < *best))
            best = timer.due;
    return best;
}

void killWindowTimers(HWND hwnd) {
    std::erase_if(state().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

} // namespace platform::wm

using namespace platform::wm;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    auto& s = state();
    if (hwnd && !findLive(hwnd))
        return 0;
    if (!hwnd) {
        // Timers without a window get an identifier of their own.
        id = s.nextTimerId++;
    }
    UINT period = roundToTicks(elapseMs);
    for (Timer& t : s.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.period = period;
            t.proc = proc;
            t.due = now() + period;
            return hwnd ? (id ? id : TRUE) : id;
        }
    }
    s.timers.push_back(Timer{hwnd, id, period, proc, now() + period});
    return hwnd ? (id ? id : TRUE) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = state().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}
