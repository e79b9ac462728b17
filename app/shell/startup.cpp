#include "shell/startup.h"

#include "shell/drawing_resources.h"
#include "shell/layout.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/startup_hooks.h"
#include "shell/status_line.h"
#include "shell/working_folder.h"
#include "store/capacity.h"
#include "store/default_files.h"
#include "store/index_store.h"

#include <string>

namespace vellory {

namespace {

constexpr char kEsc = 27;

bool isWindows95() {
    // 16-bit programs see Windows 95 as version 3.95: the minor version is the high byte of
    // the low word.
    return HIBYTE(LOWORD(GetVersion())) == 95;
}

void readScreenSize(ShellState& s) {
    RECT desktop{};
    GetClientRect(GetDesktopWindow(), &desktop);
    s.screenWidth = desktop.right - desktop.left;
    s.screenHeight = desktop.bottom - desktop.top;
    s.mainHeight = mainHeightFor(s.screenHeight);
}

void buildFixedStrings(ShellState& s) {
    s.printerReset = std::string{kEsc, '@'};
    s.printerBoldOn = std::string{kEsc, 'G'};
    s.printerBoldOff = std::string{kEsc, 'H'};
    s.pendingAddress.clear();
}

} // namespace

void runStartUpSteps(HINSTANCE instance) {
    ShellState& s = shellState();
    IndexStore& store = indexStore();
    s.instance = instance;

    // 1. Cursor and title.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    s.title = "Vellory v3.0";
    // 2. Windows 95 only.
    if (!isWindows95()) {
        refuseWrongWindows();
        ExitProcess(0);
    }
    // 3. A mouse, or the user's consent to go on without one.
    if (biosMouseReset() == 0) {
        MessageBeep(0);
        if (!continueWithoutMouse()) {
            ExitProcess(0);
        }
    }
    // 4. Empty indexes, bubble help on.
    store = IndexStore{};
    s.bubbleOn = true;
    // 5. Screen and main window height.
    readScreenSize(s);
    // 6. Printer sequences and the pending address.
    buildFixedStrings(s);
    // 7. Working folder, start folder and drive.
    readWorkingFolder(s);
    // 8. The date of the status line.
    computeDateText();
    // 9. Colours, message-box styles, toolbar constants.
    s.colours = Palette{};
    s.boxStyles = MessageBoxStyles{};
    s.toolbar = ToolbarConstants{};
    // 10. Fonts.
    createFonts(s);
    // 11. Main window.
    openMainWindow(s);
    // 12. Icons.
    loadIcons(s);
    // 13. Bubble-help reader and bitmaps.
    s.tipPosition = 0;
    loadBitmaps(s);
    // 14. Capacity from the free memory; both indexes with their room.
    store.create(capacityFor(GetFreeSpace(0)));
    // 15. Close command of the system menu.
    renameCloseCommand();
    // 16. Message observer.
    installMessageObserver();
    // 17. Menu.
    attachMainMenu();
    // 18. The clock's timer; the system delivers it at its own coarser rate.
    SetTimer(s.mainWindow, kClockTimer, 10, nullptr);
    // 19. Toolbar.
    createToolbar();
    // 20. First paint. The window's own pending paint goes first; taken later by a wait that
    // dispatches without acting (the ding), its erasing would wipe the surface.
    UpdateWindow(s.mainWindow);
    repaintMainWindow();
    // 21. About box.
    showAbout();
    // 22. Default index files.
    offerDefaultIndexFiles(s, store);
}

void startUp(HINSTANCE instance) {
    runStartUpSteps(instance);
    // 23. Main loop.
    runMainLoop();
}

} // namespace vellory
