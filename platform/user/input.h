// Host input turned into window messages: the mouse goes to the capture or the window under
// it (client or non-client by WM_NCHITTEST), keys to the focus window.
#pragma once

#include "wm.h"

#include "platform/host.h"

namespace platform::wm {

void routeHostEvent(const HostEvent& e);
// What GetAsyncKeyState reports changes when the host reports it, before the event is routed.
void noteAsyncState(const HostEvent& e);
// A queued input message was taken: GetKeyState now reports the state it carried.
void inputTaken(const InputMessage& m);
// The character a key gives on a US keyboard with these modifiers, as TranslateMessage makes
// it when the host sent none with the key (0: the key types nothing).
int charForKey(int vk, unsigned mods, bool capsLock);
// Moves the cursor as if the mouse had moved there.
void synthesizeMouseMove(POINT p);

} // namespace platform::wm
