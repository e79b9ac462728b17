// The library's plain windows (the meter, the text viewer): numbered like the dialogs but
// opened only while their number is free.
#pragma once

#include "win/types.h"

namespace filedeck {

// Nothing when the number is in use or the window cannot be created.
HWND openPlainWindow(int number, DWORD style, int left, int top, int width, int height);
void closePlainWindow(int number);
HWND plainWindow(int number);

LRESULT plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace filedeck
