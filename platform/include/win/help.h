// WinHelp: the help viewer of the platform.
//
// The viewer is one top-level window, shared by every caller: WinHelp shows the asked topic in
// it and returns at once, and the window lives on, served by whatever message loop runs.
#pragma once

#include "win/types.h"

#include <cstdint>

constexpr UINT HELP_CONTEXT = 0x0001;    // data: the number of a topic
constexpr UINT HELP_QUIT = 0x0002;       // closes the viewer
constexpr UINT HELP_CONTENTS = 0x0003;   // the contents topic
constexpr UINT HELP_INDEX = 0x0003;      // the same as HELP_CONTENTS
constexpr UINT HELP_HELPONHELP = 0x0004; // how to use the viewer; the file is not read
constexpr UINT HELP_KEY = 0x0101;        // data: a pointer to a keyword (LPCSTR)
constexpr UINT HELP_PARTIALKEY = 0x0105; // as HELP_KEY

// Shows help from `helpFile`, a DOS path (relative to the current folder); a ">window" suffix
// is accepted and ignored. `data` is a number, or for HELP_KEY a pointer, so it is as wide as
// a pointer here; a DWORD argument converts to it. FALSE when the file cannot be opened or
// read as a help file (after a message box that says so), or the command is unknown.
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, std::uintptr_t data);
