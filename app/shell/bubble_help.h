// Bubble help: what the toolbar button under the mouse does, in a small yellow bubble below
// it, or in the status line when bubble help is off.
#pragma once

namespace vellory {

// Button i covers the x range (31 i + 2, 31 i + 33), both ends excluded, in the strip of
// the client area above y = 31.
constexpr int kBubbleStripHeight = 31;
constexpr int kBubbleTop = 39;
constexpr int kBubbleBottom = 51;
constexpr int kBubbleTextTop = 41;
constexpr int kBubbleHoldTicks = 6;

// Called for every mouse move over the program's windows; reads the cursor itself.
void showBubbleHelp();

} // namespace vellory
