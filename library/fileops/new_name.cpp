#include "fileops/new_name.h"

namespace filedeck {

namespace {

// What Windows refuses in a name, and what would make it a path or a pattern here.
constexpr std::string_view REFUSED = "\\/:*?\"<>|";

bool holdsRefused(std::string_view name) {
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 32 || REFUSED.find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool onlyDots(std::string_view name) {
    return name.find_first_not_of('.') == std::string_view::npos;
}

} // namespace

std::optional<std::string> newNameProblem(std::string_view folder, std::string_view name,
                                          std::string_view lineBreak, NewEntry entry) {
    const std::string shown(name);
    if (holdsRefused(name)) {
        return shown + std::string(lineBreak) + "A name cannot contain any of" +
               std::string(lineBreak) + "\\ / : * ? \" < > | or control characters!";
    }
    if (onlyDots(name)) {
        return shown + std::string(lineBreak) + "is not a name of its own!";
    }
    // A folder's path counts with its closing "\", as the panes list it.
    const bool folderEntry = entry == NewEntry::Folder;
    const std::size_t longest = folderEntry ? LONGEST_FOLDER : LONGEST_PATH;
    if (folder.size() + name.size() + (folderEntry ? 1 : 0) > longest) {
        return shown.substr(0, 40) + (name.size() > 40 ? "..." : "") + std::string(lineBreak) +
               "is too long: a " + (folderEntry ? "folder " : "") + "path holds at most " +
               std::to_string(longest) + " characters!";
    }
    return std::nullopt;
}

} // namespace filedeck
