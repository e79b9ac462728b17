// The caret is hidden while its window paints, so painting never leaves half a caret behind.
#pragma once

#include "win/types.h"

#include <cstdint>

namespace platform::wm {

void caretHideForPaint(HWND hwnd);
void caretShowAfterPaint(HWND hwnd);
// Blinks the caret when its half period is over; called from the message loop.
void caretTick();
// The next time the caret blinks, if one is shown.
bool caretNextBlink(std::uint64_t& at);
void caretWindowGone(HWND hwnd);

} // namespace platform::wm
