// Steps of the start-up that hand work to other pieces (message boxes, menus, toolbar, About
// box, the loader, the main loop). Each is called at its step already; where its piece comes
// later the body does what is possible now, and that piece replaces it.
#pragma once

namespace vellory {

// Step 2: "Sorry! works only with Windows'95." (hand icon, OK).
void refuseWrongWindows();
// Step 3: "Works best with a Mouse!" (question icon, OK and Cancel); false ends the program.
bool continueWithoutMouse();
// Step 15: the system menu's close command reads "&Goodbye!  Alt+F4".
void renameCloseCommand();
// Step 16: the message observer on all the program's windows.
void installMessageObserver();
// Step 17: MENU_1 with its check marks set.
void attachMainMenu();
// Step 19: the toolbar of nineteen buttons.
void createToolbar();
// Step 21: the About box, which first plays the ding.
void showAbout();
// Step 23: the main loop; never returns.
[[noreturn]] void runMainLoop();

} // namespace vellory
