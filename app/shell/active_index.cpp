/*
 * Switches the active index and moves the menu's check mark to it, so one of the two entries is
 * checked. setActive comes first because vocabulary() then supplies the new kind's message.
 */
#include "shell/shell_commands.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/index_store.h"

#include "win/windows.h"

namespace vellory {

void makeIndexActive(ShellState& shell, IndexStore& store, IndexKind kind) {
    playDing();
    store.setActive(kind);
    const bool web = kind == IndexKind::WebSites;
    CheckMenuItem(shell.menu, kWebMenuItem, MF_BYCOMMAND | (web ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(shell.menu, kEmailMenuItem, MF_BYCOMMAND | (web ? MF_UNCHECKED : MF_CHECKED));
    showStatusMessage(store.vocabulary().switchMessage, shell.colours.darkRed, 35,
                      shell.icons.asterisk);
}

} // namespace vellory
