// The process entry of a program on this platform, and the libraries loaded with it.
#pragma once

#include "win/types.h"

namespace platform {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
using LibMainProc = BOOL (*)(HINSTANCE instance);
using WepProc = int (*)(int exitType);

// Parses the host options (--screen WxH, --scale N, --drive L=/path, --headless,
// --screenshot FILE, --help), brings the platform up, runs each registered library's start-up
// in load order, then the program's entry. Returns the process exit code.
int runProgram(int argc, char** argv, WinMainProc entry);

// A shared library announces itself from a static initialiser, so load order is link order.
// Its start-up runs before the program's entry; its WEP when the program ends.
void registerLibrary(const char* name, LibMainProc libMain, WepProc wep);

} // namespace platform
