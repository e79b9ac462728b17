// The test driver: runs a program (or any entry) on the headless host, on its own thread,
// until it is idle; then the test looks and acts, and runs it again. Program and test never
// run at the same time.
#pragma once

#include "platform/host.h"
#include "platform/program.h"
#include "win/types.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScenarioSetup {
    int screenWidth = 1024;
    int screenHeight = 768;
    std::uint64_t freeMemory = 16ull * 1024 * 1024;
    // Sunday, 5 January 1997, 09:05:03.
    LocalTime start{1997, 1, 5, 0, 9, 5, 3, 0};
    bool mouse = true;
    // Further --drive specs ("D=/host/folder[,LABEL]"); a temporary folder is always C:.
    std::vector<std::string> drives;
    // Trace channels kept for trace() (TraceChannel bits); all by default.
    unsigned traceChannels = 0xFFFF;
    // Copied into the C: folder before the start: host files (e.g. examples/ding.wav).
    std::vector<std::filesystem::path> files;
    // "lpt1:" wired to a capture file (printedToLpt()); false leaves the port to CUPS.
    bool lpt1Capture = true;
    // The CUPS server the platform asks (CUPS_SERVER); empty: a socket where nothing listens,
    // so that no test reaches the host's own printers.
    std::string cupsServer;
};

class Scenario {
  public:
    explicit Scenario(ScenarioSetup setup = {});
    ~Scenario(); // ends the program thread if it still runs
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // The host folder that is drive C: (current drive, current folder its root).
    const std::filesystem::path& folder() const;

    // Starts the entry on the program thread through the platform's start path and runs it
    // until it is idle or has ended. False (with startError()) when the platform did not start.
    bool start(WinMainProc entry, std::string commandLine = "");
    bool start(std::function<int()> entry);
    const std::string& startError() const;

    // Running: until the program polls with nothing to do (or ends).
    void runUntilIdle();
    // Moves the virtual clock on by ms, then runs until idle.
    void advance(std::uint32_t ms);
    // Advances in 55 ms steps, running until idle after each, so timers tick as they would.
    void runFor(std::uint32_t ms);
    std::uint64_t now() const; // the virtual clock in milliseconds

    // Acts: each is given to the program as host input, then the program runs until idle.
    void inject(const HostEvent& event); // queued only; the next run delivers it
    void key(int vk, unsigned mods = 0); // down and up
    void keyDown(int vk, unsigned mods = 0);
    void keyUp(int vk, unsigned mods = 0);
    void type(std::string_view ansi); // a key down, the character and the key up, per byte
    // The same keys typed when the virtual clock reaches atMs, whatever the program does then
    // (a hold that sleeps included); the program runs on towards them. Does not run it.
    void typeAt(std::uint64_t atMs, std::string_view ansi);
    void alt(int vk); // Alt held around a key
    void ctrl(int vk);
    void click(int x, int y);
    void rightClick(int x, int y);
    void doubleClick(int x, int y);
    void mouseMove(int x, int y);
    void drag(int x1, int y1, int x2, int y2);
    void clickWindow(HWND window); // the centre of its window rectangle
    void closeRequest();           // the host window's close box
    void setClipboard(const std::string& ansi);

    // Looks
    bool ended() const;
    int exitCode() const;
    bool screenshot(const std::filesystem::path& png) const;
    std::uint32_t pixel(int x, int y) const; // 0x00RRGGBB of the virtual screen
    std::vector<std::string> trace() const;
    // The same lines with the virtual milliseconds first, as PLATFORM_TRACE writes them.
    std::vector<std::string> timedTrace() const;
    void clearTrace();
    // Trace lines that contain the text.
    std::vector<std::string> traceMatching(std::string_view text) const;
    std::optional<std::string> clipboard() const;
    // The "lpt1:" bytes sent so far.
    std::string printedToLpt() const;
    // Host programs started (WinExec), each as "host folder: argv...".
    std::vector<std::string> startedPrograms() const;

    // Windows, through the public USER calls.
    HWND findWindow(LPCSTR className, LPCSTR title) const;
    std::vector<HWND> topWindows() const;
    std::string windowText(HWND window) const;
    // A child (at any depth) with this control identifier, or with this text.
    HWND findChild(HWND parent, int id) const;
    HWND findChildByText(HWND parent, std::string_view text) const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

} // namespace platform
