/*
 * Starts the entry of a new item. With an empty index it asks first, and only Yes leads on to
 * newItemCommand; an index with items goes there at once.
 */
#include "items/new_item.h"
#include "shell/shell_commands.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <string>

namespace vellory {

void inputCommand(ShellState& shell, IndexStore& store) {
    shell.operationName = "INPUT";
    if (store.count() == 0) {
        // The entry form makes its own caption; this one is the question's only.
        const std::string caption = shell.title + " - " + shell.operationName + " " +
                                    std::string(store.vocabulary().shortWord);
        const std::string question(store.vocabulary().emptyIndexQuestion);
        playDing();
        // Any answer but Yes ends the command here, without a beep or a message.
        if (BWCCMessageBox(shell.mainWindow, question.c_str(), caption.c_str(),
                           shell.boxStyles.question) != IDYES) {
            return;
        }
    }
    newItemCommand(shell, store);
}

} // namespace vellory
