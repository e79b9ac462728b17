#include "shell/working_folder.h"

#include "win/dos.h"

namespace vellory {

void readWorkingFolder(ShellState& state) {
    const char drive = dos::currentDrive();
    const std::string current = dos::currentFolder(drive).value_or(std::string{drive, ':'});
    // The folder comes as "C:\DATA"; what follows the colon is the drive's folder.
    const std::string_view folder =
        current.size() >= 2 && current[1] == ':' ? std::string_view(current).substr(2) : "";
    state.workingFolder = workingFolderFrom(drive, folder);
    state.startFolder = state.workingFolder;
    state.startDrive = static_cast<unsigned char>(drive);
}

bool folderExists(const std::string& folder) {
    dos::FindData found;
    if (dos::findFirst(folder + "*.*", dos::AllEntries, found)) {
        dos::findClose(found);
        return true;
    }
    // An empty root has nothing to find, but it is there.
    const int error = dos::lastError();
    return error == dos::FileNotFound || error == dos::NoMoreFiles;
}

void keepWorkingFolderReachable(ShellState& state) {
    std::string folder = state.workingFolder;
    // "C:\DATA\SUB\" gives "C:\DATA\", then "C:\"; a root stays what it is.
    while (folder.size() > 3 && !folderExists(folder)) {
        const std::size_t parent = folder.rfind('\\', folder.size() - 2);
        if (parent == std::string::npos) {
            break;
        }
        folder.erase(parent + 1);
    }
    state.workingFolder = folder;
}

void restoreStartFolder(const ShellState& state) {
    if (state.startDrive == 0) {
        return;
    }
    dos::setCurrentDrive(static_cast<char>(state.startDrive));
    std::string_view folder = state.startFolder;
    // "C:\DATA\" names the folder "C:\DATA"; a root keeps its backslash.
    if (folder.size() > 3 && folder.back() == '\\') {
        folder.remove_suffix(1);
    }
    dos::setCurrentFolder(folder);
}

} // namespace vellory
