// From Clipboard: the clipboard's text becomes the pending address of the next entry form,
// and its scheme (the text before "://") is reported.
#include "items/clipboard.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/ansi_text.h"

#include "win/windows.h"

#include <cstring>
#include <optional>
#include <string>

namespace vellory {
namespace {

// The clipboard's text up to its first NUL, never past the block's end.
std::optional<std::string> clipboardText(HWND owner) {
    if (IsClipboardFormatAvailable(CF_TEXT) == FALSE || OpenClipboard(owner) == FALSE) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
            text = std::string(bytes, strnlen(bytes, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

void fromClipboardCommand(ShellState& shell) {
    shell.pendingAddress.clear();
    const std::optional<std::string> text = clipboardText(shell.mainWindow);
    if (!text) {
        MessageBeep(0);
        showStatusMessage("ClipBoard does NOT hold anything!", shell.colours.red, 35,
                          shell.icons.hand);
        return;
    }
    // Kept even when it is no URL: the next form shows it for the user to mend.
    shell.pendingAddress = *text;
    const std::size_t scheme = text->find("://");
    if (scheme == std::string::npos) {
        MessageBeep(0);
        showStatusMessage("Incorrect format!!!", shell.colours.red, 35, shell.icons.hand);
        return;
    }
    playDing();
    showStatusMessage("Retreived " + toUpperAnsi(text->substr(0, scheme)) + " from ClipBoard!",
                      shell.colours.red, 35, shell.icons.exclamation);
}

} // namespace vellory
