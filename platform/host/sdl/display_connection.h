// The sockets of the display server: the one behind an SDL window, for waiting on it directly,
// and whether a local display has a server listening at all.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The descriptor of the window's X11 connection; -1 for any other video driver.
int displayConnection(SDL_Window* window);

// Whether a server listens on the local X display named (":N", ":N.S", "unix:N"); false for
// any other name, and for a display nobody serves.
bool localDisplayListens(const std::string& display);

} // namespace platform
