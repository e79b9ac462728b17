// The parts of the message queue that mouse tracking loops (moving, sizing, scroll bars,
// caption boxes, menus) need: raw input in order, with paint served meanwhile.
#pragma once

#include "wm.h"

#include "platform/host.h"

namespace platform::wm {

// Takes the next input message (mouse or keyboard) from the queue or the host, waiting at
// most waitMs for one. Paints pending windows (unless told not to, while an outline is shown)
// and presents the screen before it waits.
bool takeTrackingInput(MSG& out, std::uint32_t waitMs, bool paint = true);
// Sends WM_PAINT (and WM_NCPAINT) to every window that needs it.
void paintPending();
// Turns every host event that is waiting into queued input.
void pumpHost();
// Shows what was drawn outside WM_PAINT, at most every 20 ms, and queues the host's input
// meanwhile: a loop that draws and works without polling (a copy moving its meter on) is
// seen on the display and its window stays alive, and nothing waits.
void presentDirectDrawing();
// Removes posted messages of a window that is gone.
void purgeWindow(HWND hwnd);

} // namespace platform::wm
