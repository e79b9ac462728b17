#include "store/read_command.h"

#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/file_choice.h"
#include "store/index_loader.h"
#include "store/index_store.h"
#include "store/write_command.h"
#include "win/windows.h"

#include <string>

namespace vellory {

namespace {

constexpr int kSavingHoldTicks = 35;

// Items still unsaved after the save-first Write (its file choice aborted, Cancel at its
// backup question) go only when the user says so: loading the chosen file replaces them.
bool mayDiscardUnsaved(const ShellState& shell, const IndexStore& store) {
    if (store.count() == 0 || !store.modified(store.activeKind)) {
        return true;
    }
    playDing();
    const std::string caption = shell.title + " - " + shell.operationName;
    return BWCCMessageBox(shell.mainWindow,
                          std::string(store.vocabulary().unsavedDataWarning).c_str(),
                          caption.c_str(), shell.boxStyles.question) == IDYES;
}

} // namespace

void readIndexCommand(ShellState& shell, IndexStore& store) {
    shell.operationName = "Read";
    const IndexKind kind = store.activeKind;
    if (store.count() > 0 && store.modified(kind)) {
        playDing();
        showStatusMessage("Data in memory! SAVING ... " +
                              std::string(store.vocabulary().saveFirstWord),
                          shell.colours.darkRed, kSavingHoldTicks, shell.icons.asterisk);
        const bool noFileError = writeIndexCommand(shell, store);
        // The rest of the command keeps its own name, whatever Write ended with.
        shell.operationName = "Read";
        // A save that failed leaves the items unsaved; reading a file now would lose them.
        if (!noFileError) {
            return;
        }
    }
    const FileChoice choice =
        chooseFile(shell, shell.operationName + std::string(store.vocabulary().captionSuffix),
                   "idx", shell.clientTop + 50, 2);
    repaintMainWindow();
    if (choice.name.empty()) {
        reportNothingChosen(shell);
        return;
    }
    if (!mayDiscardUnsaved(shell, store)) {
        return;
    }
    store.clear(kind);
    const std::string path = choice.folder + choice.name;
    store.setFilePath(kind, path);
    store.currentFile = path;
    loadIndexFile(shell, store);
}

} // namespace vellory
