#include "shell/startup_hooks.h"

#include "shell/main_window.h"
#include "shell/message_observer.h"
#include "shell/shell_commands.h"
#include "shell/shell_state.h"

#include "win/windows.h"

namespace vellory {

void refuseWrongWindows() {
    const ShellState& s = shellState();
    BWCCMessageBox(nullptr, "Sorry! works only with Windows'95.", s.title.c_str(),
                   s.boxStyles.refusal);
}

bool continueWithoutMouse() {
    const ShellState& s = shellState();
    return BWCCMessageBox(nullptr, "Works best with a Mouse!", s.title.c_str(),
                          s.boxStyles.warning) != IDCANCEL;
}

void renameCloseCommand() {
    const ShellState& s = shellState();
    if (HMENU systemMenu = GetSystemMenu(s.mainWindow, FALSE)) {
        ModifyMenu(systemMenu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, "&Goodbye!  Alt+F4");
    }
}

// The listing window asks for its scroll-bar messages when it opens.
void installMessageObserver() {
    observeWindow(shellState().mainWindow);
}

void attachMainMenu() {
    ShellState& s = shellState();
    s.menu = LoadMenu(s.instance, "MENU_1");
    if (!s.menu) {
        return;
    }
    SetMenu(s.mainWindow, s.menu);
    // The resource marks the e-mail item too; the web index is the one active at start.
    CheckMenuItem(s.menu, kBubbleMenuItem, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuItem(s.menu, kWebMenuItem, MF_BYCOMMAND | MF_CHECKED);
    CheckMenuItem(s.menu, kEmailMenuItem, MF_BYCOMMAND | MF_UNCHECKED);
    refreshClientMetrics(s);
}

} // namespace vellory
