/*
 * Shows a text file in the list viewer after a reading pass under the meter. The command part gets
 * a name from the file selector and refuses what is not a file; the showing part needs only a
 * folder and a name, so it also works without the selector. The lines land in the store's work
 * list, replacing its contents, but the viewer is handed the path and a line count, not the lines.
 */
#include "store/load_ascii.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "store/ansi_text.h"
#include "store/file_choice.h"
#include "store/file_error.h"
#include "store/index_lines.h"
#include "store/index_loader.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <optional>
#include <string>

namespace vellory {

namespace {

constexpr int kRefusalHoldTicks = 35;
constexpr int kSelectorScheme = 2;
constexpr int kViewerWidth = 400;

// The file selector's attribute classes of what cannot be shown as text.
constexpr int kClassVolumeLabel = 4;
constexpr int kClassFolder = 5;

void refuse(const ShellState& shell, const std::string& text) {
    MessageBeep(0);
    showStatusMessage(text, shell.colours.red, kRefusalHoldTicks, shell.icons.hand);
}

// Gives the noun for the refusal message, as in "X is a directory!", or nothing when the entry may
// be shown.
std::optional<std::string> kindRefused(int attributeClass) {
    switch (attributeClass) {
    case kClassFolder:
        return "directory";
    case kClassVolumeLabel:
        return "disk name";
    default:
        // Read-only, hidden and system files are shown: viewing cannot harm them.
        return std::nullopt;
    }
}

} // namespace

void loadAsciiCommand(ShellState& shell, IndexStore& store) {
    // Set first, because the selector's caption is taken from it.
    shell.operationName = "Load ASCII";
    const FileChoice choice =
        chooseFile(shell, shell.operationName, "*", shell.clientTop + 40, kSelectorScheme);
    repaintMainWindow();
    // An empty name means that no file was chosen, so this test comes before the attribute class
    // is looked at.
    if (choice.name.empty()) {
        reportNothingChosen(shell);
        return;
    }
    if (auto kind = kindRefused(choice.attributeClass)) {
        refuse(shell, choice.name + " is a " + *kind + "!");
        return;
    }
    showTextFile(shell, store, choice.folder, choice.name);
}

void showTextFile(ShellState& shell, IndexStore& store, const std::string& folder,
                  const std::string& name) {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // No separator is put in between, so a folder that is not empty must end with its backslash.
    const std::string path = folder + name;
    if (const int error = readFileLines(path, store); error != 0) {
        reportFileError(shell, error, folder);
        return;
    }
    const std::string caption = "Reading/Verifying ... " + toUpperAnsi(name);
    showReadMeter(shell, 0, caption);
    // A line longer than a record only ends the progress reports early; the meter still goes to
    // 100 and the file is shown.
    verifyTextLines(store.workList.lines(),
                    [&](int percent) { showReadMeter(shell, percent, caption); });
    showReadMeter(shell, 100, caption);
    const Palette& c = shell.colours;
    // The count passed is one more than the lines read. A last line without LF is not among those
    // read: two lines with no LF after the second give 1 in the work list and 2 here.
    LIST(shell.screenWidth - kViewerWidth, 0, kViewerWidth, shell.screenHeight - 40,
         static_cast<LONG>(c.yellow), static_cast<LONG>(c.black), path.c_str(),
         store.workList.count() + 1);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    repaintMainWindow();
}

} // namespace vellory
