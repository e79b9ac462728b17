/*
 * Works out the folder or drive that the user's choice leads to and returns it without touching
 * the library's state; entering the folder and filling the pane again is left to the caller.
 */
#include "frame/folder_walk.h"

#include "frame/dialog.h"
#include "frame/folder_listing.h"
#include "frame/library_text.h"
#include "win/mmsystem.h"
#include "win/user.h"

namespace filedeck {

std::optional<std::string> folderAfterDoubleClick(std::string_view folder,
                                                  const ListingEntry& entry) {
    const std::string name = entry.shortName();
    if (name == "..") {
        // Without its trailing "\", cut after the last one left.
        std::string parent(folder.substr(0, folder.empty() ? 0 : folder.size() - 1));
        const auto cut = parent.rfind('\\');
        // "C:\DATA\SUB" is cut after the backslash at index 7 to "C:\DATA\"; from "C:\" only "C:"
        // is left, which has no backslash, so the result is empty.
        parent.resize(cut == std::string::npos ? 0 : cut + 1);
        return parent;
    }
    if (entry.isFolder()) {
        return std::string(folder) + name + "\\";
    }
    return std::nullopt;
}

std::optional<char> chosenDrive(int dialogNumber) {
    HWND drives = dialogControl(dialogNumber, DRIVE_BOX);
    const auto item = static_cast<int>(SendMessage(drives, CB_GETCURSEL, 0, 0));
    std::string text(8, '\0');
    const auto length =
        item < 0
            ? -1
            : static_cast<int>(SendMessage(drives, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0));
    // Drive items read like "[-c-]", so the letter is at index 2 and a shorter text has none.
    if (length < 3) {
        MessageBeep(0);
        return std::nullopt;
    }
    // One character more for the NUL that CB_GETLBTEXT writes.
    text.resize(static_cast<std::size_t>(length) + 1);
    SendMessage(drives, CB_GETLBTEXT, static_cast<WPARAM>(item),
                reinterpret_cast<LPARAM>(text.data()));
    return upperAnsi(text[2]);
}

} // namespace filedeck
