// Steps of the start-up that hand work to other pieces: the checks' message boxes, the
// system menu, the message observer and the menu here; the toolbar, the About box and the
// main loop in their own files.
#pragma once

#include "shell/help_about.h"
#include "shell/main_loop.h"
#include "shell/toolbar.h"

namespace vellory {

// Step 2: "Sorry! works only with Windows'95." (hand icon, OK).
void refuseWrongWindows();
// Step 3: "Works best with a Mouse!" (question icon, OK and Cancel); false ends the program.
bool continueWithoutMouse();
// Step 15: the system menu's close command reads "&Goodbye!  Alt+F4".
void renameCloseCommand();
// Step 16: the message observer on all the program's windows.
void installMessageObserver();
// Step 17: MENU_1 on the main window, bubble help and the web index checked.
void attachMainMenu();

} // namespace vellory
