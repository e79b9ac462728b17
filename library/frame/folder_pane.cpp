// Filling a dialog's folder pane from the listing, and what the user picked in it.
#include "frame/dialog.h"
#include "frame/dos_calls.h"
#include "frame/folder_listing.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/window_numbers.h"
#include "win/dos.h"
#include "win/user.h"

namespace filedeck {

namespace {

std::string paneLine(int dialogNumber, const ListingEntry& entry) {
    if (dialogNumber == DIR_DIALOG) {
        return entry.line.substr(0, 47); // column 48, the read-only letter, is not shown
    }
    return entry.displayName();
}

void setControlText(int dialogNumber, int identifier, const std::string& text) {
    if (HWND control = dialogControl(dialogNumber, identifier)) {
        SetWindowText(control, text.c_str());
    }
}

bool multipleSelection(HWND list) {
    const auto style = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
    return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

} // namespace

Fault enterFolder(std::string_view path) {
    // path[0] below needs at least one character, and folderAfterDoubleClick can give an empty
    // path at a root.
    if (path.empty()) {
        return Fault{dos::PathNotFound};
    }
    if (!dos::setCurrentDrive(upperAnsi(path[0]))) {
        return dosFault(false);
    }
    // If this fails, the drive chosen above stays current; nothing here switches back.
    return dosFault(dos::setCurrentFolder(path));
}

std::string shortFolderText(int n) {
    return shortenPath(lowerAnsi(libraryState().currentFolder), n);
}

Fault fillFolderPane(int dialogNumber) {
    LibraryState& state = libraryState();
    if (const Fault fault = enterFolder(state.currentFolder)) {
        return fault;
    }
    setControlText(dialogNumber, FOLDER_BOX, shortFolderText(36));
    // The controls are cleared only once the listing has succeeded: after a failure the list still
    // shows its old lines and the state still holds the old listing, though box 1001 already names
    // the new folder.
    if (const Fault fault = listFolder()) {
        return fault;
    }
    HWND list = dialogControl(dialogNumber, FOLDER_LIST);
    HWND drives = dialogControl(dialogNumber, DRIVE_BOX);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(drives, CB_RESETCONTENT, 0, 0);
    for (const ListingEntry& entry : state.listing.entries) {
        const std::string text = paneLine(dialogNumber, entry);
        // The text goes to the end only in a list without LBS_SORT; with that style the list box
        // would choose the place, and line numbers would no longer lead to the same entries.
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessage(drives, CB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*"));
    SendMessage(list, LB_SETCURSEL, 0, 0); // no effect with multiple selection
    // This is 0 even for an empty listing, so the index must be checked against the number of
    // entries before use.
    state.selectedIndex = 0;
    if (dialogNumber != KILL_DIALOG) {
        const auto& entries = state.listing.entries;
        setControlText(dialogNumber, NAME_FIELD, entries.empty() ? "" : entries[0].shortName());
    }
    return Fault::none();
}

const ListingEntry* readSelection(int dialogNumber) {
    HWND list = dialogControl(dialogNumber, FOLDER_LIST);
    if (list == nullptr) {
        return nullptr;
    }
    // LB_GETCURSEL does not tell the user's line in a multiple-selection list, so the line with
    // the focus is taken there.
    const UINT query = multipleSelection(list) ? LB_GETCARETINDEX : LB_GETCURSEL;
    const auto line = static_cast<int>(SendMessage(list, query, 0, 0));
    LibraryState& state = libraryState();
    // LB_ERR is -1, so a list without a current line ends here too.
    if (line < 0 || line >= state.listing.entryCount()) {
        return nullptr;
    }
    state.selectedIndex = line;
    return &state.listing.entries[static_cast<std::size_t>(line)];
}

} // namespace filedeck
