// Text through the clipboard, as the edit control and others use it.
#pragma once

#include "win/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool putClipboardText(HWND owner, std::string_view text);
std::optional<std::string> takeClipboardText(HWND owner);

} // namespace platform
