#include "store/load_ascii.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "store/ansi_text.h"
#include "store/file_error.h"
#include "store/index_lines.h"
#include "store/index_loader.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <array>
#include <optional>
#include <string>

namespace vellory {

namespace {

constexpr int kRefusalHoldTicks = 35;
constexpr std::int16_t kSelectorScheme = 2;
constexpr int kViewerWidth = 400;

// The file selector's attribute classes of what cannot be shown as text.
constexpr LONG kClassVolumeLabel = 4;
constexpr LONG kClassFolder = 5;

// FILESELECT writes a folder and a name without a length check: both buffers have the room
// the library asks for.
using PathBuffer = std::array<char, 261>;

std::string bufferText(const PathBuffer& buffer) {
    return std::string(buffer.data());
}

void refuse(const ShellState& shell, const std::string& text) {
    MessageBeep(0);
    showStatusMessage(text, shell.colours.red, kRefusalHoldTicks, shell.icons.hand);
}

std::optional<std::string> kindRefused(LONG attributeClass) {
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
    shell.operationName = "Load ASCII";
    PathBuffer folder{};
    PathBuffer name{};
    shell.workingFolder.copy(folder.data(), folder.size() - 1);
    const LONG attributeClass =
        FILESELECT(folder.data(), name.data(), shell.operationName.c_str(), "*", shell.screenWidth,
                   shell.clientTop + 40, kSelectorScheme);
    folder.back() = 0;
    name.back() = 0;
    repaintMainWindow();
    const std::string chosen = bufferText(name);
    if (chosen.empty()) {
        refuse(shell, "Nothing marked or " + shell.operationName + " aborted!");
        return;
    }
    if (auto kind = kindRefused(attributeClass)) {
        refuse(shell, chosen + " is a " + *kind + "!");
        return;
    }
    showTextFile(shell, store, bufferText(folder), chosen);
}

void showTextFile(ShellState& shell, IndexStore& store, const std::string& folder,
                  const std::string& name) {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const std::string path = folder + name;
    if (const int error = readFileLines(path, store); error != 0) {
        reportFileError(shell, error, folder);
        return;
    }
    const std::string caption = "Reading/Verifying ... " + toUpperAnsi(name);
    showReadMeter(shell, 0, caption);
    verifyTextLines(store.workList.lines(),
                    [&](int percent) { showReadMeter(shell, percent, caption); });
    showReadMeter(shell, 100, caption);
    const Palette& c = shell.colours;
    LIST(shell.screenWidth - kViewerWidth, 0, kViewerWidth, shell.screenHeight - 40,
         static_cast<LONG>(c.yellow), static_cast<LONG>(c.black), path.c_str(),
         store.workList.count() + 1);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    repaintMainWindow();
}

} // namespace vellory
