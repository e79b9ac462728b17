// KERNEL: process end, time, version and memory, profile strings, WinExec, global memory,
// modules, and the string helpers of the Windows interface.
#pragma once

#include "win/types.h"

#include "platform/host.h"

#include <cstdarg>

// Ends the program: each library's WEP in reverse load order, then the process ends.
[[noreturn]] void ExitProcess(UINT code);

// Time
DWORD GetTickCount();
DWORD GetCurrentTime();

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;     // 1..12
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;
void GetLocalTime(LPSYSTEMTIME time);
// Blocks without taking messages; the host keeps its window alive meanwhile.
void Sleep(DWORD ms);

// Version and machine: Windows 3.95 (as Windows 95 shows itself to 16-bit programs) on DOS 7.0.
DWORD GetVersion();
DWORD GetWinFlags();
constexpr DWORD WF_PMODE = 0x0001;
constexpr DWORD WF_CPU286 = 0x0002;
constexpr DWORD WF_CPU386 = 0x0004;
constexpr DWORD WF_CPU486 = 0x0008;
constexpr DWORD WF_STANDARD = 0x0010;
constexpr DWORD WF_ENHANCED = 0x0020;
constexpr DWORD WF_80x87 = 0x0400;

// Free global memory in bytes (saturated at 0xFFFFFFFF); flags are ignored.
DWORD GetFreeSpace(UINT flags);

// The settings of WIN.INI that a program may read: "windows" / "device" names the default
// printer as "name,driver,port" (empty when there is none). Returns the length copied.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);

// Starts a program without waiting: > 31 on success, 2 when nothing could be started.
UINT WinExec(LPCSTR commandLine, UINT show);

// Global memory: a handle table; the clipboard hands text around in these blocks.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL memory, DWORD bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
// NULL on success, the handle itself when it was not freed.
HGLOBAL GlobalFree(HGLOBAL memory);
DWORD GlobalSize(HGLOBAL memory);

// Modules: the registered libraries, and the system modules "MMSYSTEM" (exports by number:
// 702 mciSendString, 712 mciExecute) and "BWCC". NULL when the module is not known.
// void (*)() is the generic function type: casts to and from it are warning-free.
using FARPROC = void (*)();
constexpr UINT HINSTANCE_ERROR = 32;
HINSTANCE LoadLibrary(LPCSTR name);
BOOL FreeLibrary(HINSTANCE module);
HMODULE GetModuleHandle(LPCSTR name);
// name is an export's name, or MAKEINTRESOURCE(number).
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The program's own file for NULL (or the program's instance); the length copied.
int GetModuleFileName(HMODULE module, LPSTR buffer, int size);

// Strings
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int size);
LPSTR lstrcat(LPSTR destination, LPCSTR source);
int lstrlen(LPCSTR text);
int lstrcmp(LPCSTR a, LPCSTR b);
// Compares without regard to case (Windows-1252 letters).
int lstrcmpi(LPCSTR a, LPCSTR b);
// Windows' own formatting: %d %i %u %x %X %c %s with flags, width and precision; "l" means
// 32 bits as in Windows (LONG, DWORD). Writes at most 1024 bytes; returns the length written.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int wvsprintf(LPSTR buffer, LPCSTR format, std::va_list arguments);

namespace platform {

// The time of day as DOS gives it, from the platform clock.
LocalTime localTime();

} // namespace platform
