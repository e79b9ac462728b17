// SHELL: the about box.
#pragma once

#include "win/types.h"

// "About " + the part of `app` before "#" as caption; the part after it as the first line, then
// `other`, the icon and an OK button. Returns when the user closes it.
int ShellAbout(HWND owner, LPCSTR app, LPCSTR other, HICON icon);
