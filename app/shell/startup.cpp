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

    // 1
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    s.title = "Vellory v3.0";
    // 2
    if (!isWindows95()) {
        refuseWrongWindows();
        ExitProcess(0);
    }
    // 3
    if (biosMouseReset() == 0) {
        MessageBeep(0);
        if (!continueWithoutMouse()) {
            ExitProcess(0);
        }
    }
    // 4
    store = IndexStore{};
    s.bubbleOn = true;
    // 5
    readScreenSize(s);
    // 6
    buildFixedStrings(s);
    // 7
    readWorkingFolder(s);
    // 8
    computeDateText();
    // 9
    s.colours = Palette{};
    s.boxStyles = MessageBoxStyles{};
    s.toolbar = ToolbarConstants{};
    // 10
    createFonts(s);
    // 11
    openMainWindow(s);
    // 12
    loadIcons(s);
    // 13
    s.tipPosition = 0;
    loadBitmaps(s);
    // 14
    store.create(capacityFor(GetFreeSpace(0)));
    // 15
    renameCloseCommand();
    // 16
    installMessageObserver();
    // 17
    attachMainMenu();
    // 18: the system delivers the ticks at its own coarser rate.
    SetTimer(s.mainWindow, kClockTimer, 10, nullptr);
    // 19
    createToolbar();
    // 20: the window's own pending paint goes first; taken later by a wait that dispatches
    // without acting (the ding), its erasing would wipe the surface.
    UpdateWindow(s.mainWindow);
    repaintMainWindow();
    // 21
    showAbout();
    // 22
    offerDefaultIndexFiles(s, store);
}

void startUp(HINSTANCE instance) {
    runStartUpSteps(instance);
    // 23
    runMainLoop();
}

} // namespace vellory
