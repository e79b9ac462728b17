#include "shell/shell_commands.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/index_store.h"

#include <string>

namespace vellory {

void sizeCommand(ShellState& shell, IndexStore& store) {
    playDing();
    std::string text(store.vocabulary().shortWord);
    text += " Files in memory: " + std::to_string(store.count());
    text += "  Room left: " + std::to_string(store.roomLeft());
    showStatusMessage(text, shell.colours.blue, 54, shell.icons.asterisk);
}

} // namespace vellory
