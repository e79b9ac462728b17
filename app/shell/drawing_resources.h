// The fonts, icons and bitmaps created once at start-up and shared by all drawing.
#pragma once

#include "shell/shell_state.h"

namespace vellory {

void createFonts(ShellState& state);
// The four system icons and ICON_1, which also becomes the main window class's icon.
void loadIcons(ShellState& state);
// BITMAP_1 and the viewer images BITMAP_3 ... BITMAP_10; a missing one stays null.
void loadBitmaps(ShellState& state);

} // namespace vellory
