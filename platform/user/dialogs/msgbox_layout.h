// What a message box shows for its style and where, apart from the window that shows it.
#pragma once

#include "win/controls.h"

#include <string_view>
#include <vector>

namespace platform {

struct MessageBoxButton {
    int id;
    std::string_view label;
};

// The buttons of a style, left to right.
std::vector<MessageBoxButton> messageBoxButtons(UINT style);
// The position among the buttons that starts as the default (MB_DEFBUTTON2, 3).
int messageBoxDefaultIndex(UINT style);
// The answer of Esc: Cancel where it exists, OK in a box with OK alone, else 0 (no effect).
int messageBoxEscapeAnswer(UINT style);
// The answer of a typed letter: the first letter of a button's label, or 0.
int messageBoxLetterAnswer(UINT style, char letter);

struct MessageBoxMetrics {
    SIZE text{}; // the text's size as drawn (DT_CALCRECT)
    int captionWidth = 0;
    bool icon = false;
    SIZE screen{};
    int frameX = 3, frameY = 3; // dialog frame
    int captionHeight = 18;
    SIZE button{75, 23};
};

struct MessageBoxLayout {
    RECT window{}; // screen coordinates
    RECT icon{};   // client coordinates
    RECT text{};
    std::vector<RECT> buttons;
};

constexpr int kMsgBoxMargin = 12;
constexpr int kMsgBoxButtonGap = 6;
constexpr int kMsgBoxIconSize = 32;

MessageBoxLayout layoutMessageBox(const MessageBoxMetrics& m, int buttonCount);

} // namespace platform
