// KILL: the user walks through drives and folders, marks entries of one folder and on OK
// deletes them, a marked folder with everything below it, from the deepest entry upwards.
#include "filedeck3/exports.h"
#include "fileops/deletion.h"
#include "fileops/marked_work_list.h"
#include "frame/dialog.h"
#include "frame/folder_listing.h"
#include "frame/grey_text.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "frame/pane_moves.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "frame/timed_notice.h"
#include "frame/trap.h"
#include "win/controls.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <algorithm>
#include <string>
#include <vector>

namespace filedeck {

namespace {

constexpr COLORREF RED = RGB(255, 0, 0);
constexpr int NOTICE_TICKS = 3;

// What one KILL call carries through its steps; selectAll remembers what the last right press on
// the list did.
struct KillCall {
    int screenWidth = 0;
    int top = 0;
    bool selectAll = false;
};

enum class Leave { Stay, Ok, Cancel };

// Takes no folder: currentFolder must be set before, since the pane is filled here. On a fault the
// dialog may still be open, and KILL hands KILL_DIALOG to recoverFromFault.
Fault openKillDialog(const KillCall& call) {
    auto opened = openDialog(KILL_DIALOG, centredLeft(call.screenWidth, 340), call.top, 340, 308,
                             "Kill File(s)", "courier new", 12);
    if (!opened.ok()) {
        return opened.fault();
    }
    addControl(ControlKind::LeftText, 1000, "Folder:", 4, 6, 52, 16, SS_LEFT | WS_DISABLED);
    addControl(ControlKind::LeftText, FOLDER_BOX, "", 60, 4, 260, 18, NAME_BOX);
    addControl(ControlKind::ListBox, FOLDER_LIST, "", 4, 26, 220, 248,
               LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER |
                   WS_TABSTOP);
    addControl(ControlKind::LeftText, 1003, "Drives:", 256, 26, 72, 16, SS_LEFT | WS_DISABLED);
    addControl(ControlKind::ComboBox, DRIVE_BOX, "", 246, 42, 72, 400,
               CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    addBorlandButton(IDOK, 246, 156, 64, 40, BS_DEFPUSHBUTTON | WS_TABSTOP);
    addBorlandButton(IDCANCEL, 246, 200, 64, 40, BS_PUSHBUTTON | WS_TABSTOP);
    setDialogBackground(KILL_DIALOG, RED);
    showDialog(KILL_DIALOG);
    if (const Fault fault = fillFolderPane(KILL_DIALOG)) {
        return fault;
    }
    SetFocus(dialogControl(KILL_DIALOG, FOLDER_LIST));
    return Fault::none();
}

void selectEveryLine(bool selected) {
    // Index -1 makes LB_SETSEL act on every line; the message works only on a multiple-selection
    // list, which LBS_MULTIPLESEL provides.
    SendMessage(dialogControl(KILL_DIALOG, FOLDER_LIST), LB_SETSEL, selected ? TRUE : FALSE, -1);
}

// The tests run from special to general: right presses first, then OK and Cancel, then the list
// and drive commands. A double click or a drive choice may change currentFolder and fills the pane
// again, but the dialog stays open.
Checked<Leave> reactTo(const PolledEvent& event, KillCall& call) {
    if (!event.any) {
        return Leave::Stay;
    }
    // A quick second press arrives as a double click; it is a press all the same.
    const bool rightPress = event.is(WM_RBUTTONDOWN) || event.is(WM_RBUTTONDBLCLK);
    // This test must come before the next one, or a right press on the list would cancel the
    // dialog.
    if (rightPress && event.window == dialogControl(KILL_DIALOG, FOLDER_LIST)) {
        call.selectAll = !call.selectAll;
        selectEveryLine(call.selectAll);
        return Leave::Stay;
    }
    if (rightPress) {
        pressButton(KILL_DIALOG, IDCANCEL);
        return Leave::Cancel;
    }
    if (auto exit = okCancelReaction(event, KILL_DIALOG)) {
        return *exit == DialogExit::Ok ? Leave::Ok : Leave::Cancel;
    }
    if (!event.is(WM_COMMAND)) {
        return Leave::Stay;
    }
    LibraryState& state = libraryState();
    if (event.command() == FOLDER_LIST && event.notification() == LBN_SELCHANGE) {
        threeBeeps();
    } else if (event.command() == FOLDER_LIST && event.notification() == LBN_DBLCLK) {
        if (const ListingEntry* entry = readSelection(KILL_DIALOG)) {
            // With no next folder currentFolder stays as it is, and the pane is filled again from
            // it.
            if (auto next = folderAfterDoubleClick(state.currentFolder, *entry)) {
                state.currentFolder = *next;
            }
            if (const Fault fault = fillFolderPane(KILL_DIALOG)) {
                return fault;
            }
        }
    } else if (event.command() == DRIVE_BOX) {
        const auto root = chosenDriveRoot(dialogControl(KILL_DIALOG, DRIVE_BOX));
        if (!root) {
            MessageBeep(0);
        } else {
            state.currentFolder = *root;
            if (const Fault fault = fillFolderPane(KILL_DIALOG)) {
                return fault;
            }
        }
    }
    return Leave::Stay;
}

// Mark i belongs to list line i, and buildMarkedWorkList pairs it with listing entry i, so the
// listing must not be refilled in between.
std::vector<bool> markedLines() {
    HWND list = dialogControl(KILL_DIALOG, FOLDER_LIST);
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // LB_GETCOUNT answers -1 on an error; the lower bound of 0 turns that into an empty vector.
    std::vector<bool> marks(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // LB_GETSEL also answers -1 on an error, which "> 0" counts as unmarked.
        marks[static_cast<std::size_t>(i)] = SendMessage(list, LB_GETSEL, i, 0) > 0;
    }
    return marks;
}

// The path as the notice shows it: whole up to 46 characters, else its first 3, " ... "
// and its last 40.
std::string noticePath(const std::string& path) {
    if (path.size() <= 46) {
        return path;
    }
    // A 60-character path becomes 3 + 5 + 40 = 48 characters and loses the 17 in the middle.
    return path.substr(0, 3) + " ... " + path.substr(path.size() - 40);
}

Fault deleteMarked(MarkedWorkList& work, const KillCall& call) {
    bool confirmEach = false;
    // The size also counts what lies in marked folders: one marked folder holding one file makes 2
    // and brings the question.
    if (work.size() >= 2) {
        threeBeeps();
        confirmEach = showMessage("Do you wish to confirm each kill?", MessageKind::YesNo) != IDNO;
    }
    // Walking backwards takes content before its folder: C:\A, C:\A\B, C:\A\B\X.TXT is worked from
    // X.TXT to A, as a folder must be empty to be removed.
    for (auto item = work.rbegin(); item != work.rend(); ++item) {
        const std::string shown = upperAnsi(item->path);
        if (confirmEach) {
            threeBeeps();
            const int answer =
                showMessage("Kill '" + shown + "'? [CANCEL to abort]", MessageKind::YesNoCancel);
            if (answer == IDCANCEL) {
                // Cancel stops the rest but is no fault; what was deleted before stays deleted.
                break;
            }
            if (answer == IDNO) {
                continue;
            }
        }
        if (!confirmDeletion(*item)) {
            continue;
        }
        auto deleted = deleteWorkItem(*item);
        if (!deleted.ok()) {
            return deleted.fault();
        }
        if (deleted.value() == Deletion::Kept) {
            continue;
        }
        showTimedNotice(call.screenWidth, call.top, NOTICE_TICKS,
                        "Deleting ... " + noticePath(shown) + "!", RED);
    }
    return Fault::none();
}

Fault killBody(LPCSTR initialFolder, KillCall& call) {
    LibraryState& state = libraryState();
    state.currentFolder = initialFolder != nullptr ? initialFolder : "";
    state.currentTitle = "Kill File(s)";
    state.extensionFilter = "*";
    setGreyText(RGB(255, 255, 255));
    if (const Fault fault = openKillDialog(call)) {
        return fault;
    }
    Leave leave = Leave::Stay;
    while (leave == Leave::Stay) {
        auto reaction = reactTo(pollEvent(), call);
        if (!reaction.ok()) {
            return reaction.fault();
        }
        leave = reaction.value();
        waitMouseRelease();
    }
    if (leave == Leave::Cancel) {
        closeDialog(KILL_DIALOG);
        showMessage("Nothing chosen or " + state.currentTitle + " aborted!",
                    MessageKind::Information);
        return Fault::none();
    }
    // The marks live in the list window, so they are read before closeDialog.
    const std::vector<bool> marks = markedLines();
    closeDialog(KILL_DIALOG);
    // OK with nothing marked ends without a message.
    if (std::find(marks.begin(), marks.end(), true) == marks.end()) {
        return Fault::none();
    }
    // A copy, because buildMarkedWorkList has listFolder refill state.listing for each folder it
    // enters, while the marks belong to this one.
    const FolderListing shown = state.listing;
    auto work = buildMarkedWorkList(state.currentFolder, shown, marks);
    if (!work.ok()) {
        return work.fault();
    }
    return deleteMarked(work.value(), call);
}

} // namespace

} // namespace filedeck

LONG KILL(LPCSTR initialFolder, LONG screenWidth, LONG top) {
    using namespace filedeck;
    // The casts keep the low 16 bits: a screenWidth of 65876 (65536 + 340) counts as 340.
    KillCall call{static_cast<std::int16_t>(screenWidth), static_cast<std::int16_t>(top)};
    if (const Fault fault = killBody(initialFolder, call)) {
        // Both ways out return 0, so the caller cannot tell a fault from a finished or cancelled
        // run.
        recoverFromFault(fault, KILL_DIALOG);
        return 0;
    }
    restoreGreyText();
    return 0;
}
