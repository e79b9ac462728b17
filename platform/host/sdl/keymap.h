// SDL keys as Windows virtual-key codes.
#pragma once

#include <SDL.h>

namespace platform {

// 0 for keys Windows programs never see.
int vkFromSdl(SDL_Keycode key, SDL_Scancode scancode);

} // namespace platform
