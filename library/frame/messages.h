// The library's message boxes: the caption is always the current operation's title.
#pragma once

#include "win/types.h"

#include <string_view>

namespace filedeck {

enum class MessageKind : UINT {
    Information = 64,
    OkCancel = 33,
    YesNo = 36,
    YesNoCancel = 35,
    AbortRetryIgnore = 34,
};

// Shows the text (cut to 255 characters) and returns the button chosen.
int showMessage(std::string_view text, MessageKind kind);

// The report of a failed operation: "Error #", its DOS error number, a line break and the
// system's description of the error.
void showErrorBox(int dosError);

} // namespace filedeck
