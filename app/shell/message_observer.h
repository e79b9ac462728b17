// The program's message observer: put on a window, it sees each of the window's messages
// before the window's own handling, and never keeps one from it.
#pragma once

#include "win/windows.h"

#include <functional>

namespace vellory {

// What the observer hands on: the scroll-bar messages of the window that asked for them.
using ScrollHandler = std::function<void(UINT message, WPARAM code, LPARAM position)>;

// Observes the window from now until it is destroyed.
void observeWindow(HWND window);
// The window's WM_VSCROLL and WM_HSCROLL go to the handler as well until it is taken back
// with an empty handler.
void observeScrolling(HWND window, ScrollHandler handler);

} // namespace vellory
