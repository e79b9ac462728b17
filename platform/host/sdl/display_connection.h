// The socket of the display server behind an SDL window, for waiting on it directly.
#pragma once

#include <SDL.h>

namespace platform {

// The descriptor of the window's X11 connection; -1 for any other video driver.
int displayConnection(SDL_Window* window);

} // namespace platform
