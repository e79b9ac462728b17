// DRVSEL: a grid of lettered buttons, one per drive letter; only the drives that existed
// when the library was loaded can be chosen.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/drive_buttons.h"
#include "frame/grey_text.h"
#include "frame/library_state.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "frame/trap.h"
#include "win/controls.h"
#include "win/user.h"

#include <string>

namespace filedeck {

namespace {

constexpr int CANCEL_LEFT = 160;
constexpr int CANCEL_TOP = 226;
constexpr int CANCEL_WIDTH = 64;
constexpr int CANCEL_HEIGHT = 49;
constexpr int CANCELLED = -1;

// The window holds the whole grid, the first column's margin right of the last column and
// below Cancel: a narrower one (236 pixels) hid the seventh column, F, M and T.
SIZE driveDialogSize() {
    constexpr int margin = 10;
    const int width = driveButtonCell(DRIVE_GRID_COLUMNS - 1).left + DRIVE_BUTTON_SIZE + margin;
    return dialogOuterSize(width, CANCEL_TOP + CANCEL_HEIGHT + margin);
}

Fault openDriveDialog(const char* caption, int screenWidth, int top, int defaultDrive) {
    const LibraryState& state = libraryState();
    const auto styles = driveButtonStyles(state.driveMask, defaultDrive);
    const SIZE size = driveDialogSize();
    // No lower limit: a screen narrower than the dialog puts its left edge off the screen.
    auto opened = openDialog(DRVSEL_DIALOG, (screenWidth - size.cx) / 2, top, size.cx, size.cy,
                             caption != nullptr ? caption : "", "courier new", 16);
    if (!opened.ok()) {
        return opened.fault();
    }
    addControl(ControlKind::CentredText, CHOOSE_LABEL, "Choose", 2, 15, 66, 20,
               SS_CENTER | WS_DISABLED);
    for (int k = 1; k <= 26; ++k) {
        const GridCell cell = driveButtonCell(k);
        const std::string text{'&', static_cast<char>('A' + k - 1)};
        addControl(ControlKind::PushButton, CHOOSE_LABEL + k, text, cell.left, cell.top,
                   DRIVE_BUTTON_SIZE, DRIVE_BUTTON_SIZE, styles[static_cast<std::size_t>(k - 1)]);
    }
    addBorlandButton(IDCANCEL, CANCEL_LEFT, CANCEL_TOP, CANCEL_WIDTH, CANCEL_HEIGHT,
                     BS_PUSHBUTTON | WS_TABSTOP);
    setDialogBackground(DRVSEL_DIALOG, RGB(128, 128, 128));
    showDialog(DRVSEL_DIALOG);
    SetFocus(dialogControl(DRVSEL_DIALOG, defaultDrive + DRIVE_BUTTON_OFFSET));
    return Fault::none();
}

int reactionTo(const PolledEvent& event) {
    if (!event.any) {
        return 0;
    }
    switch (event.message) {
    case WM_KEYDOWN:
        if (event.wParam >= 'A' && event.wParam <= 'Z' &&
            driveExisted(libraryState(), static_cast<char>(event.wParam))) {
            const int letter = static_cast<int>(event.wParam);
            // A letter key chooses at once; its character must not reach the program.
            dropCharacterOf(event);
            pressButton(DRVSEL_DIALOG, letter + DRIVE_BUTTON_OFFSET);
            return letter;
        }
        break;
    case WM_SYSKEYDOWN:
        if (event.wParam == 'C' || event.wParam == VK_F4) {
            pressButton(DRVSEL_DIALOG, IDCANCEL);
            return CANCELLED;
        }
        break;
    case WM_CLOSE:
        // Alt+F4 can reach the loop as the dialog's close request.
        if (event.window == dialogWindow(DRVSEL_DIALOG)) {
            pressButton(DRVSEL_DIALOG, IDCANCEL);
            return CANCELLED;
        }
        break;
    case WM_COMMAND:
        if (event.command() >= FIRST_DRIVE_BUTTON && event.command() < FIRST_DRIVE_BUTTON + 26) {
            return event.command() - DRIVE_BUTTON_OFFSET;
        }
        if (event.command() == IDCANCEL) {
            return CANCELLED;
        }
        break;
    case WM_RBUTTONDOWN:
        return CANCELLED;
    default:
        break;
    }
    return 0;
}

} // namespace

} // namespace filedeck

LONG DRVSEL(LPCSTR caption, LONG screenWidth, LONG top, LONG defaultDrive) {
    using namespace filedeck;
    setGreyText(RGB(255, 255, 255));
    if (const Fault fault =
            openDriveDialog(caption, static_cast<std::int16_t>(screenWidth),
                            static_cast<std::int16_t>(top), static_cast<int>(defaultDrive))) {
        recoverFromFault(fault, DRVSEL_DIALOG);
        return CANCELLED;
    }
    threeBeeps();
    int result = 0;
    while (result == 0) {
        result = reactionTo(pollEvent());
    }
    waitMouseRelease();
    closeDialog(DRVSEL_DIALOG);
    restoreGreyText();
    return result;
}
