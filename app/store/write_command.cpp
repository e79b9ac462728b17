/*
 * Takes the active index through the choice of a file, an optional backup and the writing, then
 * loads the new file back, which on success also resets the modified flag. The result tells only
 * whether writing hit a file error: an empty index, an aborted choice and a cancelled backup
 * question return true as well. A caller that must know whether the items were saved has to look
 * at the modified flag.
 */
#include "store/write_command.h"

#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/ansi_text.h"
#include "store/file_choice.h"
#include "store/file_error.h"
#include "store/file_names.h"
#include "store/index_loader.h"
#include "store/index_store.h"
#include "store/index_writer.h"
#include "win/dos.h"
#include "win/windows.h"

#include <string>

namespace vellory {

namespace {

constexpr int kWritingHoldTicks = 18;

int ask(const ShellState& shell, const std::string& text, UINT style) {
    const std::string caption = shell.title + " - " + shell.operationName;
    return BWCCMessageBox(shell.mainWindow, text.c_str(), caption.c_str(), style);
}

// The chosen name cut before its first "." and given the extension ".idx".
std::string indexFileName(std::string_view chosen) {
    // "data.old.txt" becomes "data.idx"; without a dot, find returns npos and the whole name is
    // kept.
    return std::string(chosen.substr(0, chosen.find('.'))) + ".idx";
}

} // namespace

bool writeIndexCommand(ShellState& shell, IndexStore& store) {
    shell.operationName = "Write";
    const IndexKind kind = store.activeKind;
    // Set before the early returns, since the question about an unmodified index shows its name.
    store.currentFile = store.filePath(kind);
    if (store.count() == 0) {
        showNoDataMessage();
        return true;
    }
    if (!store.modified(kind)) {
        playDing();
        if (ask(shell, displayName(store.currentFile) + " has NOT been modified! Save anyways?",
                MB_YESNO | MB_ICONQUESTION) == IDNO) {
            return true;
        }
    }
    const FileChoice choice =
        chooseFile(shell, "Write" + std::string(store.vocabulary().captionSuffix), "idx",
                   shell.clientTop + 40, 1);
    repaintMainWindow();
    if (choice.name.empty()) {
        reportNothingChosen(shell);
        return true;
    }
    const std::string name = indexFileName(choice.name);
    const std::string path = choice.folder + name;
    // The loader opens the current file, so it must name the new path before the read back at the
    // end.
    store.currentFile = path;
    store.setFilePath(kind, path);
    std::string backup;
    if (dos::exists(path)) {
        MessageBeep(0);
        const int answer = ask(shell, toUpperAnsi(name) + " already exists! Back it up?",
                               MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return true;
        }
        // On No the backup name stays empty, which tells the writer to replace the old file
        // without keeping its bytes.
        if (answer == IDYES) {
            backup = choice.folder + backupFileName(name);
        }
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    repaintMainWindow();
    showStatusMessage("Writing ... " + toUpperAnsi(name), shell.colours.darkRed, kWritingHoldTicks,
                      shell.icons.exclamation);
    if (const int error = writeIndexFile(path, store.entries(kind), backup);
        error != dos::NoError) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        reportFileError(shell, error, shell.chosenFolder);
        return false;
    }
    // Into the index written, also when its file is the other index's file path too.
    loadIndexFile(shell, store, kind);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // How the read back went does not enter the result; the loader shows its own message for it.
    return true;
}

} // namespace vellory
