/*
 * Asks whether to drop the active index from memory and clears the store only on Yes; any other
 * answer beeps.
 */
#include "shell/shell_commands.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "store/file_names.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <string>

namespace vellory {

// The caller must have set operationName: guard puts "Klear" there, and both the question and the
// caption use it.
void klearCommand(ShellState& shell, IndexStore& store) {
    playDing();
    // An index without a file name yet asks "Klear  from Memory?".
    const std::string question =
        shell.operationName + " " + displayName(store.filePath(store.activeKind)) + " from Memory?";
    const std::string caption = shell.title + " - " + shell.operationName;
    if (BWCCMessageBox(shell.mainWindow, question.c_str(), caption.c_str(),
                       shell.boxStyles.question) == IDYES) {
        store.clear();
    } else {
        MessageBeep(0);
    }
}

} // namespace vellory
