// Making a folder: the user walks to the folder that is to hold it, confirms, and types the
// new folder's name.
#include "filedeck3/exports.h"
#include "fileops/folders_only.h"
#include "fileops/new_name.h"
#include "frame/dialog.h"
#include "frame/dos_calls.h"
#include "frame/folder_listing.h"
#include "frame/grey_text.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "frame/pane_moves.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "frame/trap.h"
#include "win/dos.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <array>
#include <string>

namespace {

using namespace filedeck;

constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr int WIDTH = 340;
constexpr int HEIGHT = 308;
constexpr int LONGEST_NAME = 260;

// Only builds the dialog; makeBody shows and fills it. currentTitle must be set before, as the
// caption is made from it: "Create Folder IN".
Fault buildDialog(int left, int top) {
    auto opened = openDialog(MAKE_DIALOG, left, top, WIDTH, HEIGHT,
                             libraryState().currentTitle + " IN", "courier new", 12);
    if (!opened.ok()) {
        return opened.fault();
    }
    addControl(ControlKind::LeftText, 1000, "Folder:", 4, 28, 52, 16, SS_LEFT | WS_DISABLED);
    addControl(ControlKind::LeftText, FOLDER_BOX, "", 60, 26, 260, 18, NAME_BOX);
    // Without LBS_SORT the list keeps the order in which fillPane adds the lines, so line i stands
    // for listing entry i.
    addControl(ControlKind::ListBox, FOLDER_LIST, "", 4, 48, 232, 236,
               LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
    addControl(ControlKind::LeftText, 1003, "Drives:", 244, 54, 60, 16, SS_LEFT | WS_DISABLED);
    addControl(ControlKind::ComboBox, DRIVE_BOX, "", 244, 72, 64, 400,
               CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
    addControl(ControlKind::CentredText, 1005, "[Choose a Path for NEW folder]", 4, 6, 330, 16);
    addBorlandButton(IDOK, 246, 156, 64, 40, BS_DEFPUSHBUTTON | WS_TABSTOP);
    addBorlandButton(IDCANCEL, 246, 200, 64, 40, WS_TABSTOP);
    return Fault::none();
}

// The pane shows the folders by long name; the process's current folder stays as it is.
Fault fillPane() {
    SetWindowText(dialogControl(MAKE_DIALOG, FOLDER_BOX), shortFolderText(36).c_str());
    if (const Fault fault = listFoldersOnly()) {
        return fault;
    }
    HWND list = dialogControl(MAKE_DIALOG, FOLDER_LIST);
    HWND drives = dialogControl(MAKE_DIALOG, DRIVE_BOX);
    // Both lists are emptied first because fillPane runs again when the user moves, and
    // LB_ADDSTRING and CB_DIR only add lines.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(drives, CB_RESETCONTENT, 0, 0);
    for (const ListingEntry& entry : libraryState().listing.entries) {
        // Column 13 is index 12; trimming takes off the blanks that folderOnlyLine padded the name
        // with.
        const std::string text = trimBlanks(entry.line.substr(FOLDER_LONG_NAME_COLUMN - 1));
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // DDL_EXCLUSIVE keeps ordinary files out, so only drives are listed.
    SendMessage(drives, CB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*"));
    return Fault::none();
}

// Runs the dialog: true for OK, false for Cancel.
Checked<bool> walk() {
    // Each round takes one event. A double click or a drive choice may change currentFolder and
    // fills the pane again, and the loop goes on until OK, Cancel or a fault. On OK, currentFolder
    // is the folder that is to hold the new one.
    LibraryState& state = libraryState();
    for (;;) {
        const PolledEvent event = pollEvent();
        waitMouseRelease();
        if (const auto exit = okCancelReaction(event, MAKE_DIALOG)) {
            return *exit == DialogExit::Ok;
        }
        if (!event.is(WM_COMMAND)) {
            continue;
        }
        // A single click only beeps and leaves currentFolder alone, so OK takes the folder last
        // opened, not the line that is selected.
        if (event.command() == FOLDER_LIST && event.notification() == LBN_SELCHANGE) {
            threeBeeps();
        } else if (event.command() == FOLDER_LIST && event.notification() == LBN_DBLCLK) {
            if (const ListingEntry* entry = readSelection(MAKE_DIALOG)) {
                if (const auto next = folderAfterDoubleClick(state.currentFolder, *entry)) {
                    state.currentFolder = *next;
                }
                if (const Fault fault = fillPane()) {
                    return fault;
                }
            }
        } else if (event.command() == DRIVE_BOX) {
            if (const auto root = chosenDriveRoot(dialogControl(MAKE_DIALOG, DRIVE_BOX))) {
                state.currentFolder = *root;
                if (const Fault fault = fillPane()) {
                    return fault;
                }
            } else {
                MessageBeep(0); // no drive chosen
            }
        }
    }
}

std::string askForName(LONG screenWidth, LONG top) {
    // Zero-filled and one longer than LONGEST_NAME: the prompt starts with an empty name, and
    // there is room for 260 characters and the NUL.
    std::array<char, LONGEST_NAME + 1> name{};
    // A single "&" in a Windows text control underlines the next character instead of showing,
    // hence the doubling.
    const std::string heading = "Location ... " + ampersandsDoubled(shortFolderText(62));
    INPUT_STRING(libraryState().currentTitle.c_str(), heading.c_str(),
                 "[Enter] only aborts: ", name.data(), LONGEST_NAME, screenWidth, top);
    return std::string(name.data());
}

// Runs the dialog, closes it, and only then asks for the name. Cancel, an empty name and a refused
// name end with a message and no fault; a failing call returns its fault, from which MAKE
// recovers.
Fault makeBody(LONG screenWidth, LONG top) {
    LibraryState& state = libraryState();
    if (const Fault fault = buildDialog(centredLeft(screenWidth, WIDTH), top)) {
        return fault;
    }
    showDialog(MAKE_DIALOG);
    setDialogBackground(MAKE_DIALOG, GREY);
    if (const Fault fault = fillPane()) {
        return fault;
    }
    SetFocus(dialogControl(MAKE_DIALOG, FOLDER_LIST));
    auto ok = walk();
    if (!ok.ok()) {
        return ok.fault();
    }
    closeDialog(MAKE_DIALOG);
    if (!ok.value()) {
        showMessage("Nothing chosen or " + state.lineBreak + state.currentTitle + " aborted!",
                    MessageKind::Information);
        return Fault::none();
    }
    const std::string name = askForName(screenWidth, top);
    if (name.empty()) {
        showMessage("NO name entered!", MessageKind::Information);
        return Fault::none();
    }
    // Nothing is made from a name that would reach beyond the folder shown.
    if (const auto problem =
            newNameProblem(state.currentFolder, name, state.lineBreak, NewEntry::Folder)) {
        showMessage(*problem, MessageKind::Information);
        return Fault::none();
    }
    threeBeeps();
    // currentFolder must end with "\" here: "C:\DATA\" and "NEW" give "C:\DATA\NEW". It keeps the
    // new path from here on, even when makeFolder fails.
    state.currentFolder += name;
    if (const Fault fault = dosFault(dos::makeFolder(state.currentFolder))) {
        return fault;
    }
    showMessage(upperAnsi(shortFolderText(26)) + state.lineBreak + " created!",
                MessageKind::Information);
    return Fault::none();
}

} // namespace

// startFolder has to end with "\", because names and the search pattern are appended directly:
// "C:\DATA" would search for "C:\DATA*.*". A null one becomes an empty path.
LONG MAKE(LPCSTR startFolder, LONG screenWidth, LONG top) {
    LibraryState& state = libraryState();
    // Folder and title are set before makeBody, which needs them for the first listing and the
    // caption.
    state.currentFolder = startFolder != nullptr ? startFolder : "";
    state.currentTitle = "Create Folder";
    setGreyText(BLUE);
    if (const Fault fault = makeBody(screenWidth, top)) {
        recoverFromFault(fault, MAKE_DIALOG);
        return 0;
    }
    restoreGreyText();
    return 0;
}
