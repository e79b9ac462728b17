// The process entry of a program on this platform, and the libraries loaded with it.
#pragma once

#include "platform/lifecycle.h"
#include "win/types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
using LibMainProc = BOOL (*)(HINSTANCE instance);
using WepProc = int (*)(int exitType);
using ExportProc = void (*)();

// Whether words of the command line that are not options reach the program's command line,
// or are refused as a mistake.
enum class ProgramArguments { Refused, Passed };

// Parses the host options (--screen WxH, --scale N, --drive L=/path, --headless,
// --screenshot FILE, --date, --time, --help), brings the platform up, runs each registered
// library's start-up in load order, then the program's entry. Returns the process exit code:
// 2 with "name: reason" on standard error when the options or the start fail.
int runProgram(int argc, char** argv, WinMainProc entry,
               ProgramArguments arguments = ProgramArguments::Refused);

// A shared library announces itself from a static initialiser, so load order is link order.
// Its start-up runs before the program's entry; its WEP when the program ends.
void registerLibrary(const char* name, LibMainProc libMain, WepProc wep);
// Makes an export of a registered library reachable through GetProcAddress (by name or number).
void registerExport(const char* library, const char* name, int ordinal, ExportProc proc);

// The option parser of runProgram. Without a value: the message for the user in `error`
// (empty for --help, whose text is helpText()).
struct ParsedOptions {
    Options options;
    bool help = false;
    std::vector<std::string> programArgs; // what is left for the program's command line
};
std::optional<ParsedOptions> parseOptions(const std::vector<std::string>& args, std::string& error,
                                          ProgramArguments arguments = ProgramArguments::Refused);
std::string helpText();

// The start path shared by runProgram and the test driver. The host must be installed.
// Opens it, creates the screen, starts the DOS file system, GDI, USER and the libraries.
bool startPlatform(const Options& options, std::string& error);
// Runs the entry on this thread and returns its exit code, whether it returned or called
// ExitProcess. With endsThread, ExitProcess ends only this thread (the test driver's case).
int runEntry(const std::function<int()>& entry, bool endsThread);
// Each library's WEP in reverse load order, then USER's shutdown and the host's close.
void endPlatform();

// The thrown value that ends the program thread under the test driver.
struct ProgramEnd {
    int code = 0;
    bool cancelled = false; // the test driver ended the thread, not the program
};

} // namespace platform
