// The change-directory dialog: the user walks through drives and folders; OK gives the folder
// shown, every way of Cancel the folder the dialog started with.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/folder_listing.h"
#include "frame/grey_text.h"
#include "frame/library_state.h"
#include "frame/pane_moves.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "frame/trap.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <cstring>
#include <string>

namespace {

using namespace filedeck;

constexpr std::size_t FOLDER_BUFFER = 260;
static_assert(LONGEST_FOLDER < FOLDER_BUFFER, "every folder shown fits the caller's buffer");
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF GREEN = RGB(0, 128, 0);
constexpr int WIDTH = 452;
constexpr int HEIGHT = 364;

Fault buildDialog(int left, int top) {
    auto opened = openDialog(DIR_DIALOG, left, top, WIDTH, HEIGHT, libraryState().currentTitle,
                             "courier new", 12);
    if (!opened.ok()) {
        return opened.fault();
    }
    addControl(ControlKind::LeftText, 1000, "Folder:", 4, 6, 52, 16, SS_LEFT | WS_DISABLED);
    addControl(ControlKind::LeftText, FOLDER_BOX, "", 60, 4, 368, 18, NAME_BOX);
    // LBS_NOTIFY makes the list send LBN_SELCHANGE and LBN_DBLCLK; without it walk would see
    // neither a selection nor a double click.
    addControl(ControlKind::ListBox, FOLDER_LIST, "", 4, 68, 350, 266,
               LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
    addControl(ControlKind::LeftText, 1003, "Drives:", 372, 68, 60, 16, SS_LEFT | WS_DISABLED);
    addControl(ControlKind::ComboBox, DRIVE_BOX, "", 372, 86, 64, 400,
               CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
    addControl(ControlKind::LeftText, 1005, "W95 FileName", 4, 28, 128, 16, SS_LEFT | WS_DISABLED);
    addControl(ControlKind::Edit, NAME_FIELD, "", 4, 44, 432, 18, ES_AUTOHSCROLL | WS_BORDER);
    addBorlandButton(IDOK, 372, 156, 64, 40, WS_TABSTOP);
    addBorlandButton(IDCANCEL, 372, 200, 64, 40, WS_TABSTOP);
    return Fault::none();
}

void showLongName(const ListingEntry& entry) {
    SetWindowText(dialogControl(DIR_DIALOG, NAME_FIELD), entry.displayName().c_str());
}

// Runs the dialog; the folder shown at OK, or nothing for Cancel.
Checked<bool> walk() {
    // The result only tells OK from Cancel. The folder itself is kept in the shared currentFolder,
    // which changes as the user browses, before anything is confirmed.
    LibraryState& state = libraryState();
    for (;;) {
        const PolledEvent event = pollEvent();
        waitMouseRelease();
        // Tested before the WM_COMMAND filter below, so that a way out arriving as another message
        // is not dropped.
        if (const auto exit = okCancelReaction(event, DIR_DIALOG)) {
            return *exit == DialogExit::Ok;
        }
        if (!event.is(WM_COMMAND)) {
            continue;
        }
        if (event.command() == FOLDER_LIST && event.notification() == LBN_SELCHANGE) {
            if (const ListingEntry* entry = readSelection(DIR_DIALOG)) {
                showLongName(*entry);
            }
        } else if (event.command() == FOLDER_LIST && event.notification() == LBN_DBLCLK) {
            if (const ListingEntry* entry = readSelection(DIR_DIALOG)) {
                // Without a next folder currentFolder stays as it is, but the pane is filled again
                // either way. The folder is stored first because fillFolderPane is given only the
                // dialog number.
                if (const auto next = folderAfterDoubleClick(state.currentFolder, *entry)) {
                    state.currentFolder = *next;
                }
                if (const Fault fault = fillFolderPane(DIR_DIALOG)) {
                    return fault;
                }
            }
        } else if (event.command() == DRIVE_BOX) {
            if (const auto root = chosenDriveRoot(dialogControl(DIR_DIALOG, DRIVE_BOX))) {
                state.currentFolder = *root;
                if (const Fault fault = fillFolderPane(DIR_DIALOG)) {
                    return fault;
                }
            } else {
                MessageBeep(0); // no drive chosen
            }
        }
    }
}

// Runs the dialog from opening to closing. A fault returns at once, without closeDialog; DIR then
// hands the dialog number to recoverFromFault.
Fault dirBody(const std::string& startFolder, LONG screenWidth, LONG top) {
    LibraryState& state = libraryState();
    if (const Fault fault = buildDialog(centredLeft(screenWidth, WIDTH), top)) {
        return fault;
    }
    showDialog(DIR_DIALOG);
    setDialogBackground(DIR_DIALOG, GREEN);
    if (const Fault fault = fillFolderPane(DIR_DIALOG)) {
        return fault;
    }
    SetFocus(dialogControl(DIR_DIALOG, FOLDER_LIST));
    auto ok = walk();
    if (!ok.ok()) {
        return ok.fault();
    }
    // walk has moved currentFolder along with the browsing, so Cancel must put the first folder
    // back before DIR copies it out.
    if (!ok.value()) {
        state.currentFolder = startFolder;
    }
    closeDialog(DIR_DIALOG);
    restoreGreyText();
    return Fault::none();
}

// The buffer must have room for 260 bytes. A folder of 300 characters would be cut to 259, with
// the zero at index 259; one that fits is copied whole.
void writeFolder(LPSTR buffer, const std::string& folder) {
    const std::size_t length = std::min(folder.size(), FOLDER_BUFFER - 1);
    std::memcpy(buffer, folder.data(), length);
    buffer[length] = '\0';
}

} // namespace

// The buffer is both input and output: it brings the start folder and receives the chosen one, or
// the start folder again after Cancel or a fault. The return value is 0 in every case, so it does
// not tell how the dialog ended.
LONG DIR(LPSTR folder, LONG screenWidth, LONG top) {
    if (folder == nullptr) {
        return 0;
    }
    LibraryState& state = libraryState();
    // The length is bounded, so a buffer without a closing zero is read for 259 bytes at most.
    const std::string startFolder(folder, strnlen(folder, FOLDER_BUFFER - 1));
    state.currentFolder = startFolder;
    state.extensionFilter = "*";
    // Must be set before dirBody, as buildDialog takes the window title from here.
    state.currentTitle = "Directory [Change - OK in NEW directory]";
    setGreyText(WHITE);
    if (const Fault fault = dirBody(startFolder, screenWidth, top)) {
        recoverFromFault(fault, DIR_DIALOG);
        writeFolder(folder, startFolder);
        return 0;
    }
    writeFolder(folder, state.currentFolder);
    return 0;
}
