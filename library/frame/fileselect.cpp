// FILESELECT: the file selector of dialog 30. The user walks through drives and folders and
// picks an entry (or, in colour scheme 1, types a name); the folder shown last and the name
// come back in the caller's buffers, the entry's attribute class as the result.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/folder_listing.h"
#include "frame/grey_text.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/pane_moves.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "frame/trap.h"
#include "win/dos.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace filedeck {

namespace {

constexpr int WIDTH = 340;
constexpr int HEIGHT = 308;
// The longest name handed back apart from scheme 3's whole line: the callers give 261 bytes.
constexpr std::size_t LONGEST_NAME = 260;

// What one call works with beside the library's state.
struct Selection {
    int scheme = 0;
    std::string startFolder;
    std::string name; // the name passed in, then the name chosen
    // The display name that the last selection put into the name field.
    std::string pickedName;
};

void setSchemeColours(int scheme) {
    SelectorColours& colours = libraryState().selectorColours;
    switch (scheme) {
    case 1:
        colours = {RGB(128, 0, 0), RGB(128, 128, 128)};
        break;
    case 2:
        colours = {RGB(0, 0, 255), RGB(192, 192, 192)};
        break;
    case 3:
        colours = {RGB(0, 0, 255), RGB(0, 128, 0)};
        break;
    default:
        break; // the colours of the previous call
    }
}

std::string controlText(int identifier) {
    HWND control = dialogControl(FILESELECT_DIALOG, identifier);
    if (control == nullptr) {
        return {};
    }
    std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowText(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void setNameField(const std::string& text) {
    if (HWND field = dialogControl(FILESELECT_DIALOG, NAME_FIELD)) {
        SetWindowText(field, text.c_str());
    }
}

Fault openSelector(int left, int top, int scheme) {
    auto opened = openDialog(FILESELECT_DIALOG, left, top, WIDTH, HEIGHT,
                             libraryState().currentTitle, "courier new", 12);
    if (!opened.ok()) {
        return opened.fault();
    }
    const DWORD label = SS_LEFT | WS_DISABLED;
    addControl(ControlKind::LeftText, 1000, "Folder:", 4, 6, 52, 16, label);
    addControl(ControlKind::LeftText, FOLDER_BOX, "", 60, 4, 260, 18, NAME_BOX);
    addControl(ControlKind::ListBox, FOLDER_LIST, "", 4, 48, 232, 236,
               LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    addControl(ControlKind::LeftText, 1003, "Drives:", 244, 54, 60, 16, label);
    addControl(ControlKind::ComboBox, DRIVE_BOX, "", 244, 72, 64, 400,
               CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    addControl(ControlKind::LeftText, 1005, "FileName:", 4, 28, 66, 16, label);
    if (scheme == 1) {
        addControl(ControlKind::Edit, NAME_FIELD, "", 72, 26, 228, 18,
                   ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    } else {
        addControl(ControlKind::LeftText, NAME_FIELD, "", 72, 26, 228, 18, NAME_BOX);
    }
    addBorlandButton(IDOK, 246, 156, 64, 40, BS_DEFPUSHBUTTON | WS_TABSTOP);
    addBorlandButton(IDCANCEL, 246, 200, 64, 40, BS_PUSHBUTTON | WS_TABSTOP);
    return Fault::none();
}

Fault onDoubleClick() {
    LibraryState& state = libraryState();
    if (const ListingEntry* entry = readSelection(FILESELECT_DIALOG)) {
        if (const auto next = folderAfterDoubleClick(state.currentFolder, *entry)) {
            state.currentFolder = *next; // a file changes nothing
        }
    }
    return fillFolderPane(FILESELECT_DIALOG);
}

Fault onDriveBox() {
    const auto root = chosenDriveRoot(dialogControl(FILESELECT_DIALOG, DRIVE_BOX));
    if (!root) {
        MessageBeep(0);
        return Fault::none();
    }
    libraryState().currentFolder = *root;
    return fillFolderPane(FILESELECT_DIALOG);
}

bool fromSelector(const PolledEvent& event) {
    return event.is(WM_COMMAND) && event.window == dialogWindow(FILESELECT_DIALOG);
}

// The loop until the user leaves; a failing listing ends it with its fault.
Checked<DialogExit> runSelector(Selection& selection) {
    for (;;) {
        const PolledEvent event = pollEvent();
        waitMouseRelease();
        if (auto exit = okCancelReaction(event, FILESELECT_DIALOG)) {
            if (*exit == DialogExit::Cancel) {
                setNameField("");
            }
            return *exit;
        }
        if (!fromSelector(event)) {
            continue;
        }
        Fault fault;
        if (event.command() == FOLDER_LIST && event.notification() == LBN_SELCHANGE) {
            if (const ListingEntry* entry = readSelection(FILESELECT_DIALOG)) {
                selection.pickedName = entry->displayName();
                setNameField(selection.pickedName);
            }
        } else if (event.command() == FOLDER_LIST && event.notification() == LBN_DBLCLK) {
            fault = onDoubleClick();
        } else if (event.command() == DRIVE_BOX) {
            fault = onDriveBox();
        }
        if (fault) {
            return fault;
        }
    }
}

// Whether the name, looked up in the folder listed, finds the entry itself: a long name with
// characters that DOS cannot spell (shown as "_") finds nothing, or another entry spelled so.
bool leadsTo(const std::string& name, const ListingEntry& entry) {
    dos::FindData found;
    if (!dos::findFirst(libraryState().currentFolder + name, dos::AllEntries, found)) {
        return false;
    }
    const bool same = upperAnsi(found.shortName) == upperAnsi(entry.shortName());
    dos::findClose(found);
    return same;
}

// The name that OK hands back. A long name the user picked comes back whole, so that the
// folder and the name always open the entry picked (its 8.3 name where the long name does
// not lead to it); a typed name keeps to 12 characters.
std::string chosenName(const Selection& selection) {
    const LibraryState& state = libraryState();
    const auto at = static_cast<std::size_t>(state.selectedIndex);
    const ListingEntry* selected =
        at < state.listing.entries.size() ? &state.listing.entries[at] : nullptr;
    if (selection.scheme >= 3) {
        return selected ? selected->line : "";
    }
    std::string text = controlText(NAME_FIELD);
    if (!selection.pickedName.empty() && text == selection.pickedName) {
        if (selected && text != ".." && !leadsTo(text, *selected)) {
            text = selected->shortName();
        } else if (text.size() > 12) {
            return text.substr(0, LONGEST_NAME);
        }
    }
    const std::string name = trimBlanks(std::string_view(text).substr(0, 12));
    return name == ".." ? std::string() : name;
}

int selectedClass() {
    const LibraryState& state = libraryState();
    const auto at = static_cast<std::size_t>(state.selectedIndex);
    return at < state.listing.entries.size() ? attributeClass(state.listing.entries[at].attributes)
                                             : 0;
}

Fault selectorBody(Selection& selection, LONG screenWidth, LONG top, int& result) {
    LibraryState& state = libraryState();
    const int w = std::max<int>(static_cast<int>(screenWidth), WIDTH);
    setGreyText(state.selectorColours.label);
    if (const Fault fault =
            openSelector((w - WIDTH) / 2, static_cast<int>(top), selection.scheme)) {
        return fault;
    }
    if (state.selectorColours.background) {
        setDialogBackground(FILESELECT_DIALOG, *state.selectorColours.background);
    }
    showDialog(FILESELECT_DIALOG);
    if (const Fault fault = fillFolderPane(FILESELECT_DIALOG)) {
        return fault;
    }
    SetFocus(dialogControl(FILESELECT_DIALOG, FOLDER_LIST));
    auto exit = runSelector(selection);
    if (!exit.ok()) {
        return exit.fault();
    }
    if (exit.value() == DialogExit::Ok) {
        selection.name = chosenName(selection);
    }
    result = selectedClass();
    closeDialog(FILESELECT_DIALOG);
    restoreGreyText();
    return Fault::none();
}

void copyOut(LPSTR buffer, const std::string& text) {
    if (buffer != nullptr) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    }
}

} // namespace

} // namespace filedeck

LONG FILESELECT(LPSTR folder, LPSTR name, LPCSTR caption, LPCSTR extensionFilter, LONG screenWidth,
                LONG top, std::int16_t colourScheme) {
    using namespace filedeck;
    LibraryState& state = libraryState();
    setSchemeColours(colourScheme);
    Selection selection;
    selection.scheme = colourScheme;
    selection.startFolder = folder != nullptr ? folder : "";
    selection.name = name != nullptr ? name : "";
    state.currentFolder = selection.startFolder;
    state.currentTitle = caption != nullptr ? caption : "";
    state.extensionFilter = extensionFilter != nullptr ? extensionFilter : "*";
    int result = 0;
    if (const Fault fault = selectorBody(selection, screenWidth, top, result)) {
        recoverFromFault(fault, FILESELECT_DIALOG);
        copyOut(folder, selection.startFolder);
        copyOut(name, "");
        return 0;
    }
    copyOut(folder, state.currentFolder);
    copyOut(name, selection.name);
    return result;
}
