// Bodies of the start-up steps whose pieces come later; see startup_hooks.h.
#include "shell/startup_hooks.h"

#include "shell/sound.h"

namespace vellory {

void refuseWrongWindows() {}

bool continueWithoutMouse() {
    return true;
}

void renameCloseCommand() {}

void installMessageObserver() {}

void attachMainMenu() {}

void createToolbar() {}

void showAbout() {
    playDing();
}

bool askLoadDefaultFiles() {
    return false;
}

void loadIndexFile() {}

} // namespace vellory
