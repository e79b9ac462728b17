#include "frame/pane_moves.h"

#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "win/controls.h"
#include "win/user.h"

#include <vector>

namespace filedeck {

std::string parentFolder(std::string_view folder) {
    std::string parent(folder);
    if (!parent.empty() && parent.back() == '\\') {
        parent.pop_back();
    }
    const auto last = parent.rfind('\\');
    if (last == std::string::npos) {
        return std::string(folder); // a root has no parent
    }
    parent.resize(last + 1);
    return parent;
}

std::optional<std::string> folderAfterDoubleClick(std::string_view folder,
                                                  const ListingEntry& entry) {
    const std::string name = entry.shortName();
    if (name == "..") {
        return parentFolder(folder);
    }
    if (!entry.isFolder()) {
        return std::nullopt;
    }
    std::string next = std::string(folder) + name + "\\";
    if (next.size() > LONGEST_FOLDER) {
        showMessage(upperAnsi(name) + " lies too deep:" + libraryState().lineBreak +
                        "a folder path holds at most " + std::to_string(LONGEST_FOLDER) +
                        " characters!",
                    MessageKind::Information);
        return std::nullopt;
    }
    return next;
}

std::optional<std::string> chosenDriveRoot(HWND driveBox) {
    const auto item = static_cast<int>(SendMessage(driveBox, CB_GETCURSEL, 0, 0));
    if (item < 0) {
        return std::nullopt;
    }
    const auto length = static_cast<int>(SendMessage(driveBox, CB_GETLBTEXTLEN, item, 0));
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 0)) + 1, 0);
    SendMessage(driveBox, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    if (length < 3) {
        return std::nullopt;
    }
    return std::string{upperAnsi(text[2]), ':', '\\'};
}

} // namespace filedeck
