// The library's waits and attention signals.
#pragma once

namespace filedeck {

// Waits ticks x 55 ms of the system clock without taking messages; Ctrl+Break ends it early.
void pause(int ticks);
// The attention signal: three 3000 Hz tones on the speaker, each until the next BIOS tick.
void threeBeeps();
// Shows a button of a dialog pressed (a button-down without its button-up), then pause(6).
void pressButton(int dialogNumber, int identifier);
// Returns once no mouse button is held down.
void waitMouseRelease();

} // namespace filedeck
