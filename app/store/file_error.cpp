#include "store/file_error.h"

#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "shell/working_folder.h"
#include "win/dos.h"

#include <string>

namespace vellory {

namespace {

// The text a caller's buffer holds: up to its first NUL.
std::string_view bufferText(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

void adoptChosenFolder(ShellState& shell, std::string_view chosenFolder) {
    std::string folder(bufferText(chosenFolder));
    if (folder.empty()) {
        return;
    }
    if (folder.back() != '\\') {
        folder += '\\';
    }
    if (folderExists(folder)) {
        shell.workingFolder = folder;
    }
}

} // namespace

void reportFileError(ShellState& shell, int dosError, std::string_view chosenFolder) {
    repaintMainWindow();
    const int index = COLOR_GRAYTEXT;
    const COLORREF lightGrey = RGB(192, 192, 192);
    SetSysColors(1, &index, &lightGrey);
    dos::closeAll();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    MessageBeep(0);
    const std::string text = "Error #" + std::to_string(dosError) + "/" + dos::errorText(dosError);
    const std::string caption = shell.title + " - " + shell.operationName;
    BWCCMessageBox(shell.mainWindow, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
    adoptChosenFolder(shell, chosenFolder);
}

} // namespace vellory
