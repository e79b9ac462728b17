// The program's one sound.
#pragma once

namespace vellory {

// Plays "ding.wav" to its end. Messages that arrive meanwhile are dispatched but their
// meaning for the program is lost. Without the file the system reports the failure and
// nothing waits.
void playDing();

} // namespace vellory
