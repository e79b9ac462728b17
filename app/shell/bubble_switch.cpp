/*
 * Flips the bubble-help flag and sets the menu's check mark from it, so that the two agree after a
 * switch.
 */
#include "shell/shell_commands.h"
#include "shell/shell_state.h"
#include "shell/sound.h"

#include "win/windows.h"

namespace vellory {

void switchBubbleHelp(ShellState& shell) {
    playDing();
    shell.bubbleOn = !shell.bubbleOn;
    CheckMenuItem(shell.menu, kBubbleMenuItem,
                  MF_BYCOMMAND | (shell.bubbleOn ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace vellory
