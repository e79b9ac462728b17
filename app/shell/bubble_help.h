// Bubble help: what the toolbar button under the mouse does, in a small yellow bubble below
// it, or in the status line when bubble help is off.
#pragma once

#include "shell/shell_state.h"

#include <string_view>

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

// The yellow bubble with " tip " below the button whose left edge is `left`, drawn over the
// main window for as long as it lives; what it covered is put back when it goes.
class Bubble {
  public:
    Bubble(const ShellState& state, int left, std::string_view tip);
    ~Bubble();
    Bubble(const Bubble&) = delete;
    Bubble& operator=(const Bubble&) = delete;

  private:
    HWND window_;
    int left_;
    int width_ = 0;
    int height_ = 0;
    HBITMAP saved_ = nullptr; // the covered pixels; null when they could not be kept
};

} // namespace vellory
