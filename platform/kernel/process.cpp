// Process start and end: the host, the screen, DOS, GDI, USER, the libraries, the entry.
#include "libraries.h"

#include "platform/host.h"
#include "platform/lifecycle.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "win/bios.h"
#include "win/kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Brings the platform up, runs a program's entry on it and takes it down again. runProgram parses
// the options, installs a host, then calls startPlatform, runEntry and endPlatform in that order.
// The state here is shared by those steps and ExitProcess: ended lets the teardown run once,
// whoever asks first, and endsThread makes ExitProcess throw ProgramEnd up to runEntry instead of
// ending the process.
struct ProcessState {
    bool endsThread = false; // ExitProcess ends the program thread (test driver)
    bool started = false;
    bool ended = false;
};

ProcessState& process() {
    static ProcessState state;
    return state;
}

constexpr int SW_SHOWNORMAL = 1;
constexpr int WEP_FREE_DLL = 0;

} // namespace

// A false return leaves the finished steps in place. The caller must still call endPlatform, as
// runProgram does, to close the host and release the libraries that did start.
bool startPlatform(const Options& options, std::string& error) {
    ProcessState& p = process();
    p.ended = false;
    if (!host().open(options.screenWidth, options.screenHeight, options.scale)) {
        error = host().openError();
        return false;
    }
    screen().create(options.screenWidth, options.screenHeight);
    if (!dosStartup(options.drives, error))
        return false;
    setLptCapture(options.lpt1);
    installPrinterPort();
    gdiStartup();
    userStartup();
    auto& table = libraries();
    for (std::size_t i = 0; i < table.size(); ++i) {
        LibraryRecord& lib = table[i];
        // A library without libMain counts as started. One that fails keeps started false, so
        // endPlatform skips its wep but still calls those of the libraries before it.
        if (lib.libMain && !lib.libMain(libraryInstance(i))) {
            error = "the library " + lib.name + " did not start";
            return false;
        }
        lib.started = true;
    }
    p.started = true;
    return true;
}

void endPlatform() {
    ProcessState& p = process();
    if (p.ended)
        return;
    // Set before any wep runs, so that a wep calling back into endPlatform returns at once.
    p.ended = true;
    auto& table = libraries();
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (it->started && it->wep)
            it->wep(WEP_FREE_DLL);
        it->started = false;
    }
    if (p.started)
        userShutdown();
    p.started = false;
    if (hostInstalled())
        host().close();
}

int runEntry(const std::function<int()>& entry, bool endsThread) {
    process().endsThread = endsThread;
    try {
        return entry();
    } catch (const ProgramEnd& end) {
        // A cancelled end belongs to a caller further up. Otherwise ExitProcess(3) under
        // endsThread makes runEntry return 3.
        if (end.cancelled)
            throw;
        return end.code;
    }
}

int runProgram(int argc, char** argv, WinMainProc entry, ProgramArguments arguments) {
    // Skips the program's own name, and with argc 0 gives an empty list instead of reading past
    // argv.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    auto parsed = parseOptions(args, error, arguments);
    const char* self = program_invocation_short_name;
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\nTry %s --help\n", self, error.c_str(), self);
        return 2;
    }
    if (parsed->help) {
        std::printf("Usage: %s [options]\n%s", self, helpText().c_str());
        return 0;
    }
    std::string warning;
    if (!traceConfigure(warning, error)) {
        std::fprintf(stderr, "%s: %s\n", self, error.c_str());
        return 2;
    }
    if (!warning.empty())
        std::fprintf(stderr, "%s: %s\n", self, warning.c_str());
    const Options& options = parsed->options;
    const StartTime& t = options.start;
    // The host must be in place first, because startPlatform begins by opening it.
    setHost(options.headless
                ? createHeadlessHost(options.screenshot, LocalTime{t.year, t.month, t.day, 0,
                                                                   t.hour, t.minute, t.second, 0})
                : createSdlHost());
    if (!startPlatform(options, error)) {
        std::fprintf(stderr, "%s: %s\n", self, error.c_str());
        endPlatform();
        return 2;
    }
    std::string commandLine;
    for (const std::string& a : parsed->programArgs)
        commandLine += (commandLine.empty() ? "" : " ") + a;
    int code = runEntry(
        [&] { return entry(programInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL); },
        false);
    endPlatform();
    return code;
}

} // namespace platform

void ExitProcess(UINT code) {
    if (platform::process().endsThread)
        throw platform::ProgramEnd{static_cast<int>(code), false};
    platform::endPlatform();
    std::fflush(nullptr);
    std::exit(static_cast<int>(code));
}
