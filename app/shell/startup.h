// The program's start: checks, shell state, drawing resources, the main window, and then the
// main loop.
#pragma once

#include "win/windows.h"

namespace vellory {

// Steps 1 to 22, up to the offer to load the default index files.
void runStartUpSteps(HINSTANCE instance);
// All steps, ending in the main loop.
[[noreturn]] void startUp(HINSTANCE instance);

} // namespace vellory
