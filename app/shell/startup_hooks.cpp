// Bodies of the start-up steps; those whose pieces come later do what is possible now (see
// startup_hooks.h).
#include "shell/startup_hooks.h"

#include "shell/shell_state.h"
#include "shell/sound.h"

#include "win/windows.h"

namespace vellory {

void refuseWrongWindows() {
    BWCCMessageBox(nullptr, "Sorry! works only with Windows'95.", shellState().title.c_str(),
                   MB_ICONHAND | MB_OK);
}

bool continueWithoutMouse() {
    return BWCCMessageBox(nullptr, "Works best with a Mouse!", shellState().title.c_str(),
                          MB_ICONQUESTION | MB_OKCANCEL) != IDCANCEL;
}

void renameCloseCommand() {
    const ShellState& s = shellState();
    if (HMENU systemMenu = GetSystemMenu(s.mainWindow, FALSE)) {
        ModifyMenu(systemMenu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, "&Goodbye!  Alt+F4");
    }
}

// Later: the observer that forwards the listing window's scroll bars. The main window's own
// procedure keeps the client size up to date meanwhile.
void installMessageObserver() {}

// Later: MENU_1 with its check marks.
void attachMainMenu() {}

// Later: the toolbar of nineteen buttons.
void createToolbar() {}

// Later: ShellAbout. The ding comes first in any case.
void showAbout() {
    playDing();
}

// Later: the question box. Until then no default file is loaded.
bool askLoadDefaultFiles() {
    return false;
}

// Later: the loader.
void loadIndexFile() {}

} // namespace vellory
