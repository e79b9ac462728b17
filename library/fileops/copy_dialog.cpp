/*
 * Shows two folder panes side by side and returns what the user marked, where it should go and how
 * the dialog was left. One DialogState is passed by reference through the whole poll loop: each
 * event may refill a pane, and the marked and free totals are then worked out again. Both panes
 * are listed through the one shared LibraryState, so each keeps its own copy of the result. A list
 * box line and the listing entry of the same index belong together; marks and double clicks rely
 * on that. Faults travel up as return values and end the dialog.
 */
#include "fileops/copy_dialog.h"

#include "frame/dialog.h"
#include "frame/folder_listing.h"
#include "frame/library_state.h"
#include "frame/pane_moves.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "frame/size_text.h"
#include "win/controls.h"
#include "win/dos.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <string>

namespace filedeck {

namespace {

constexpr COLORREF CYAN = RGB(0, 255, 255);

// The controls of one pane.
struct PaneControls {
    int folderBox;
    int list;
    int driveBox;
};
// These must agree with the identifiers in addControls; each destination number is its source
// counterpart plus 6.
constexpr PaneControls SOURCE_CONTROLS{1002, 1003, 1005};
constexpr PaneControls DESTINATION_CONTROLS{1008, 1009, 1011};
constexpr int MOVE_BOX = 1012;
constexpr int MARKED_LINE = 1013;
constexpr int FREE_LINE = 1014;

HWND control(int identifier) {
    return dialogControl(COPY_DIALOG, identifier);
}

// selectAll is the state the last right press on the source list asked for; the next press flips
// it.
struct DialogState {
    CopyChoice choice;
    bool selectAll = false;
};

void addControls() {
    const DWORD label = SS_RIGHT;
    const DWORD box = NAME_BOX;
    const DWORD lists = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    const DWORD drives = CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    addControl(ControlKind::CentredText, 1000, "SOURCE [all files]", 4, 4, 268, 16);
    addControl(ControlKind::RightText, 1001, "Folder:", 8, 20, 52, 16, label);
    addControl(ControlKind::LeftText, 1002, "", 60, 20, 212, 16, box);
    // Only the source list takes several marks. That is why a double click there is located by the
    // caret, and one in the destination list by the current selection.
    addControl(ControlKind::ListBox, 1003, "", 4, 40, 268, 160,
               lists | LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
    addControl(ControlKind::RightText, 1004, "Drives:", 4, 236, 52, 16, label);
    addControl(ControlKind::ComboBox, 1005, "", 60, 232, 72, 308, drives);
    addControl(ControlKind::CentredText, 1006, "DESTINATION", 274, 4, 268, 16);
    addControl(ControlKind::RightText, 1007, "Folder:", 278, 20, 52, 16, label);
    addControl(ControlKind::LeftText, 1008, "", 330, 20, 212, 16, box);
    addControl(ControlKind::ListBox, 1009, "", 278, 40, 268, 160, lists);
    addControl(ControlKind::RightText, 1010, "Drives:", 418, 236, 52, 16, label);
    addControl(ControlKind::ComboBox, 1011, "", 474, 232, 72, 308, drives);
    addControl(ControlKind::CheckBox, MOVE_BOX, "MOVE [Delete Source Files]", 179, 216, 200, 16,
               BS_AUTOCHECKBOX | WS_TABSTOP);
    addControl(ControlKind::CentredText, MARKED_LINE, "", 4, 194, 268, 20, SS_CENTER | WS_BORDER);
    addControl(ControlKind::CentredText, FREE_LINE, "", 278, 194, 268, 20, SS_CENTER | WS_BORDER);
    addBorlandButton(IDOK, 179, 236, 64, 40, BS_PUSHBUTTON | WS_TABSTOP);
    addBorlandButton(IDCANCEL, 315, 236, 64, 40, BS_PUSHBUTTON | WS_TABSTOP);
}

// The long name's 24 columns, a blank and the 9 columns of the size (or "<Dir>").
std::string paneLine(const ListingEntry& entry) {
    // The column constants count from 1 and substr from 0, hence the - 1. The result is at most 24
    // + 1 + 9 = 34 characters.
    return entry.line.substr(DISPLAY_NAME_COLUMN - 1, 24) + " " +
           entry.line.substr(SIZE_COLUMN - 1, 9);
}

// Lists pane.folder and shows it in the pane's controls. The list is emptied only after the
// listing succeeded, so on a fault the old lines are still there, though the shared state already
// names the new folder.
Fault fillPane(CopyPane& pane, const PaneControls& ids) {
    LibraryState& state = libraryState();
    state.currentFolder = pane.folder;
    if (const Fault fault = enterFolder(pane.folder)) {
        return fault;
    }
    SetWindowText(control(ids.folderBox), shortFolderText(30).c_str());
    state.extensionFilter = "*";
    if (const Fault fault = listFolder()) {
        return fault;
    }
    // A copy, because the next fillPane for the other pane lists into the same shared state and
    // would replace these entries.
    pane.listing = state.listing;
    HWND list = control(ids.list);
    HWND drives = control(ids.driveBox);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(drives, CB_RESETCONTENT, 0, 0);
    // Lines go in by listing order and the list styles carry no LBS_SORT, so line i shows
    // entries[i]. A sorted list would make refreshMarked and entryAt pick the wrong files.
    for (const ListingEntry& entry : pane.listing.entries) {
        const std::string line = paneLine(entry);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    // DDL_EXCLUSIVE keeps ordinary files out, leaving just the drives in the box.
    SendMessage(drives, CB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*"));
    return Fault::none();
}

// A fresh listing has nothing marked, so the flag is cleared; otherwise the first right press
// after a folder change could unmark instead of mark.
Fault fillSource(DialogState& d) {
    d.selectAll = false;
    return fillPane(d.choice.source, SOURCE_CONTROLS);
}

// A marked folder counts 1024; a file its size in full.
std::int64_t markedSize(const ListingEntry& entry) {
    // Offset 16 is the line's 17th column. What lies below the folder is not counted: a folder and
    // a file of 500 bytes give 1524.
    if (entry.line.compare(16, 5, "<Dir>") == 0) {
        return 1024;
    }
    return static_cast<std::int64_t>(entry.size);
}

// Rebuilds marks and total from the list box itself instead of adjusting them, so marks has one
// flag per entry of the current listing. It has to run after every refill of the source pane.
void refreshMarked(DialogState& d) {
    CopyChoice& c = d.choice;
    HWND list = control(SOURCE_CONTROLS.list);
    const auto& entries = c.source.listing.entries;
    c.marks.assign(entries.size(), false);
    c.markedBytes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // LB_GETSEL answers LB_ERR, which is negative, for a bad index; testing for > 0 counts
        // that as unmarked.
        c.marks[i] = SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
        if (c.marks[i]) {
            c.markedBytes += markedSize(entries[i]);
        }
    }
    const std::string text =
        "Marked: " + sizeText(c.markedBytes) + " [" + std::to_string(c.markedBytes) + " bytes]";
    SetWindowText(control(MARKED_LINE), text.c_str());
}

void refreshFree(DialogState& d) {
    CopyChoice& c = d.choice;
    c.freeBytes = freeBytesOfDrive(c.destination.folder);
    const std::string text =
        "Free: " + sizeText(c.freeBytes) + " [" + std::to_string(c.freeBytes) + " bytes]";
    SetWindowText(control(FREE_LINE), text.c_str());
}

// The query is LB_GETCARETINDEX or LB_GETCURSEL. LB_ERR and a line past the listing both give
// null. The pointer goes into pane.listing, so it must not be used after the pane is filled again.
const ListingEntry* entryAt(const CopyPane& pane, HWND list, UINT query) {
    const auto line = static_cast<int>(SendMessage(list, query, 0, 0));
    if (line < 0 || line >= pane.listing.entryCount()) {
        return nullptr;
    }
    return &pane.listing.entries[static_cast<std::size_t>(line)];
}

// A double click: ".." goes up, a folder is entered, a file changes nothing.
Fault walkPane(CopyPane& pane, const PaneControls& ids, UINT query, DialogState& d) {
    const ListingEntry* entry = entryAt(pane, control(ids.list), query);
    if (entry == nullptr) {
        return Fault::none();
    }
    const auto next = folderAfterDoubleClick(pane.folder, *entry);
    if (!next) {
        return Fault::none();
    }
    pane.folder = *next;
    // The pane's address tells which side it is: the source must go through fillSource so that
    // selectAll is reset too.
    return &pane == &d.choice.source ? fillSource(d) : fillPane(pane, ids);
}

// Any notification of a drive box: the chosen drive's root, or a beep when none is chosen.
Fault changeDrive(CopyPane& pane, const PaneControls& ids, DialogState& d) {
    const auto root = chosenDriveRoot(control(ids.driveBox));
    if (!root) {
        MessageBeep(0);
        return Fault::none();
    }
    pane.folder = *root;
    return &pane == &d.choice.source ? fillSource(d) : fillPane(pane, ids);
}

// A change of the source pane updates the marked total, a change of the destination the free
// space. The totals are refreshed even when the refill failed, and the fault is returned
// afterwards. The move box needs no branch, since it toggles itself and is read once at the end.
Fault reactToCommand(const PolledEvent& event, DialogState& d) {
    CopyChoice& c = d.choice;
    const int id = event.command();
    const int code = event.notification();
    Fault fault;
    if (id == SOURCE_CONTROLS.list && code == LBN_SELCHANGE) {
        threeBeeps();
        refreshMarked(d);
    } else if (id == SOURCE_CONTROLS.list && code == LBN_DBLCLK) {
        fault = walkPane(c.source, SOURCE_CONTROLS, LB_GETCARETINDEX, d);
        refreshMarked(d);
    } else if (id == SOURCE_CONTROLS.driveBox) {
        fault = changeDrive(c.source, SOURCE_CONTROLS, d);
        refreshMarked(d);
    } else if (id == DESTINATION_CONTROLS.list && code == LBN_SELCHANGE) {
        threeBeeps();
    } else if (id == DESTINATION_CONTROLS.list && code == LBN_DBLCLK) {
        fault = walkPane(c.destination, DESTINATION_CONTROLS, LB_GETCURSEL, d);
        refreshFree(d);
    } else if (id == DESTINATION_CONTROLS.driveBox) {
        fault = changeDrive(c.destination, DESTINATION_CONTROLS, d);
        refreshFree(d);
    }
    return fault;
}

enum class Leave { Stay, Ok, Cancel };

// The order of the tests matters: a right press on the source list marks or unmarks everything,
// and a right press anywhere else cancels, so the list has to be tested first.
Checked<Leave> reactTo(const PolledEvent& event, DialogState& d) {
    if (!event.any) {
        return Leave::Stay;
    }
    // A quick second press arrives as a double click; it is a press all the same.
    const bool rightPress = event.is(WM_RBUTTONDOWN) || event.is(WM_RBUTTONDBLCLK);
    if (rightPress && event.window == control(SOURCE_CONTROLS.list)) {
        d.selectAll = !d.selectAll;
        // An index of -1 applies to all lines. LB_SETSEL sends no LBN_SELCHANGE, so the total is
        // refreshed by hand.
        SendMessage(control(SOURCE_CONTROLS.list), LB_SETSEL, d.selectAll ? TRUE : FALSE, -1);
        refreshMarked(d);
        return Leave::Stay;
    }
    if (rightPress) {
        pressButton(COPY_DIALOG, IDCANCEL);
        return Leave::Cancel;
    }
    if (auto exit = okCancelReaction(event, COPY_DIALOG)) {
        return *exit == DialogExit::Ok ? Leave::Ok : Leave::Cancel;
    }
    if (event.is(WM_COMMAND)) {
        if (const Fault fault = reactToCommand(event, d)) {
            return fault;
        }
    }
    return Leave::Stay;
}

} // namespace

// Only the first character is used, as the drive letter. An empty folder or a drive that gives no
// answer counts as 0 bytes free, so checkChoice then shows its space warning for any marked bytes.
std::int64_t freeBytesOfDrive(const std::string& folder) {
    if (folder.empty()) {
        return 0;
    }
    const auto space = dos::diskSpace(folder[0]);
    return space ? static_cast<std::int64_t>(space->freeBytes) : 0;
}

// A fault returns at once without closeDialog; COPY then passes it to recoverFromFault together
// with COPY_DIALOG.
Checked<CopyChoice> runCopyDialog(const std::string& sourceFolder,
                                  const std::string& destinationFolder, int screenWidth, int top) {
    DialogState d;
    d.choice.source.folder = sourceFolder;
    d.choice.destination.folder = destinationFolder;
    auto opened = openDialog(COPY_DIALOG, centredLeft(screenWidth, 558), top, 558, 308,
                             "Copy/Move File(s)", "courier new", 12);
    if (!opened.ok()) {
        return opened.fault();
    }
    addControls();
    if (const Fault fault = fillSource(d)) {
        return fault;
    }
    if (const Fault fault = fillPane(d.choice.destination, DESTINATION_CONTROLS)) {
        return fault;
    }
    // Both lines are filled before the dialog is shown. This also sizes marks to the first
    // listing, so OK pressed straight away finds it consistent.
    refreshMarked(d);
    refreshFree(d);
    setDialogBackground(COPY_DIALOG, CYAN);
    showDialog(COPY_DIALOG);
    SetFocus(control(SOURCE_CONTROLS.list));

    Leave leave = Leave::Stay;
    while (leave == Leave::Stay) {
        auto reaction = reactTo(pollEvent(), d);
        if (!reaction.ok()) {
            return reaction.fault();
        }
        leave = reaction.value();
        waitMouseRelease();
    }
    d.choice.ok = leave == Leave::Ok;
    // Read while the check box still exists, so before closeDialog. It is set on Cancel too;
    // callers look at ok first.
    d.choice.moveAfterCopy = SendMessage(control(MOVE_BOX), BM_GETCHECK, 0, 0) == BST_CHECKED;
    closeDialog(COPY_DIALOG);
    return std::move(d.choice);
}

} // namespace filedeck
