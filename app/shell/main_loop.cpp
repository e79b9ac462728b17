#include "shell/main_loop.h"

#include "shell/bubble_help.h"
#include "shell/dispatch.h"
#include "shell/main_window.h"
#include "shell/quit.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"

#include "win/windows.h"

namespace vellory {

namespace {

// What this pass acts on: a command that reached the main window during the dispatch (the
// toolbar sends its clicks while its own mouse message is dispatched) counts as the message.
void actOn(ShellState& s, const MSG& msg) {
    if (s.commandReceived) {
        dispatchCommand(static_cast<CommandId>(s.commandId));
        return;
    }
    switch (msg.message) {
    case WM_PAINT:
        // The main window painted itself while it was dispatched; a paint of the toolbar
        // redraws the surface behind it.
        if (msg.hwnd != s.mainWindow) {
            repaintMainWindow();
        }
        break;
    case WM_CHAR:
        dispatchCommand(static_cast<CommandId>(msg.wParam));
        break;
    case WM_COMMAND:
        dispatchCommand(static_cast<CommandId>(LOWORD(msg.wParam)));
        break;
    case WM_TIMER:
        updateClock();
        break;
    case WM_MOUSEMOVE:
        showBubbleHelp();
        break;
    case WM_RBUTTONDOWN:
        confirmQuit(false);
        break;
    default:
        break;
    }
}

} // namespace

void runMainLoop() {
    ShellState& s = shellState();
    for (;;) {
        refreshClientMetrics(s);
        s.commandReceived = false;
        MSG msg{};
        const bool taken = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) != 0;
        if (taken) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // A close request stays noted until it is answered: one made while a command's dialog
        // or a library box held the thread is answered when that command has ended.
        if (s.closeRequested) {
            s.closeRequested = false;
            confirmQuit(true);
        }
        if (taken) {
            actOn(s, msg);
        }
    }
}

} // namespace vellory
