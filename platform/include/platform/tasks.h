// Windows that in Windows belong to another task (the help viewer runs as a program of its
// own there). Their messages never reach the program: PeekMessage dispatches them itself.
#pragma once

#include "win/types.h"

namespace platform {

// Marks a top-level window (and so its children) as another task's.
void setOwnTask(HWND topLevel);
bool isOwnTask(HWND hwnd);

} // namespace platform
