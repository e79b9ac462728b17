// Apart from the host: Xlib's header defines names (None, Bool, Status) that the platform's
// own headers use.
#include "display_connection.h"

#include <SDL_syswm.h>

namespace platform {

int displayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

} // namespace platform
