#include "store/file_choice.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "shell/working_folder.h"
#include "win/windows.h"

#include <array>

namespace vellory {

namespace {

// The buffers the program hands to the selector; 311 bytes hold even a whole listing line.
constexpr std::size_t kFolderRoom = 261;
constexpr std::size_t kNameRoom = 311;
constexpr int kAbortHoldTicks = 35;

} // namespace

FileChoice chooseFile(ShellState& shell, std::string_view caption, std::string_view filter, int top,
                      int scheme) {
    std::array<char, kFolderRoom> folder{};
    std::array<char, kNameRoom> name{};
    keepWorkingFolderReachable(shell);
    shell.workingFolder.copy(folder.data(), folder.size() - 1);
    shell.chosenFolder = folder.data();
    const std::string captionText(caption);
    const std::string filterText(filter);
    const LONG attributeClass =
        FILESELECT(folder.data(), name.data(), captionText.c_str(), filterText.c_str(),
                   shell.screenWidth, top, static_cast<std::int16_t>(scheme));
    shell.chosenFolder = folder.data();
    return {folder.data(), name.data(), static_cast<int>(attributeClass)};
}

void reportNothingChosen(const ShellState& shell) {
    MessageBeep(0);
    showStatusMessage("Nothing marked or " + shell.operationName + " aborted!", shell.colours.red,
                      kAbortHoldTicks, shell.icons.hand);
}

} // namespace vellory
