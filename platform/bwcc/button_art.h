// The XPM pictures of the BWCC buttons, one per button identifier.
#pragma once

#include "win/types.h"

namespace platform {

// The side of the square the pictures are drawn in.
constexpr int kButtonArtSize = 32;

// The resource name of the picture for the identifier, or NULL when it has none.
LPCSTR buttonArtName(int id);
// The picture as a shared icon (not to be destroyed), or NULL.
HICON buttonArt(int id);

} // namespace platform
