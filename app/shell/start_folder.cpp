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
