#include "clipboard_text.h"

#include "platform/host.h"

namespace platform {

// The clipboard's contents live in the host (the desktop's clipboard, or the test's).
bool putClipboardText(HWND, std::string_view text) {
    return hostInstalled() && host().setClipboardText(std::string(text));
}

std::optional<std::string> takeClipboardText(HWND) {
    if (!hostInstalled()) {
        return std::nullopt;
    }
    return host().clipboardText();
}

} // namespace platform
