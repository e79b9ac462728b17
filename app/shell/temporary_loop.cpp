// A stand-in main loop until the command dispatcher exists: it serves paint and timer
// messages and ends the program when the main window is closed.
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/startup_hooks.h"
#include "shell/status_line.h"
#include "shell/working_folder.h"

namespace vellory {

namespace {

[[noreturn]] void endProgram(ShellState& s) {
    KillTimer(s.mainWindow, kClockTimer);
    DestroyWindow(s.mainWindow);
    s.mainWindow = nullptr;
    restoreStartFolder(s);
    ExitProcess(0);
}

} // namespace

void runMainLoop() {
    ShellState& s = shellState();
    for (;;) {
        refreshClientMetrics(s);
        s.closeRequested = false;
        s.commandReceived = false;
        MSG msg{};
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        if (s.closeRequested) {
            endProgram(s);
        }
        switch (msg.message) {
        case WM_PAINT:
            repaintMainWindow();
            break;
        case WM_TIMER:
            updateClock();
            break;
        default:
            break;
        }
    }
}

} // namespace vellory
