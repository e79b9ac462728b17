// The main window: its class, its procedure and its client metrics.
#pragma once

#include "shell/shell_state.h"

namespace vellory {

constexpr const char* kMainWindowClass = "Vellory30Main";
constexpr UINT_PTR kClockTimer = 1;

// Registers the class and opens the window at the screen's origin, screenWidth x mainHeight,
// without a sizing border. Null when it could not be created.
HWND openMainWindow(ShellState& state);
// Reads the client origin (screen coordinates) and the client size from the window.
void refreshClientMetrics(ShellState& state);

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace vellory
