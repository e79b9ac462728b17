// The help file through WinHelp, and the About box.
#pragma once

namespace vellory {

constexpr const char* kHelpFile = "VELLORY.HLP";

// contents: the help file's contents page from the current folder; otherwise the viewer's
// own help on using help.
void showHelp(bool contents);
// The ding, then the shell's About box with the program's icon and the author's credit.
void showAbout();

} // namespace vellory
