#include "shell/help_about.h"

#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"

#include "platform/data_files.h"
#include "win/dos.h"
#include "win/windows.h"

#include <string>

#ifndef VELLORY_AUTHOR
#define VELLORY_AUTHOR "the Vellory developers"
#endif

namespace vellory {

namespace {

constexpr const char* kCreditLine = "by " VELLORY_AUTHOR "  Apr.25/97";

} // namespace

void showHelp(bool contents) {
    ShellState& s = shellState();
    if (!contents) {
        WinHelp(s.mainWindow, "", HELP_HELPONHELP, 0);
        return;
    }
    // Looked up in whatever folder is current now, which the utilities may have moved; then
    // the one shipped with the program, which help finds by itself.
    if (dos::exists(kHelpFile) || platform::programDataFile(kHelpFile)) {
        WinHelp(s.mainWindow, kHelpFile, HELP_CONTENTS, 0);
        return;
    }
    MessageBeep(0);
    showStatusMessage(std::string("Can't find ") + kHelpFile + "!", s.colours.red, 35,
                      s.icons.asterisk);
}

void showAbout() {
    const ShellState& s = shellState();
    playDing();
    // The shell takes the part before "#" into its caption and shows the part after it first.
    const std::string application = s.title + " [a WWW collection]#" + s.title;
    ShellAbout(s.mainWindow, application.c_str(), kCreditLine, s.icons.program);
}

} // namespace vellory
