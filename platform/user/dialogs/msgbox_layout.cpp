#include "dialogs/msgbox_layout.h"

#include "dialogs/mnemonic.h"

#include <algorithm>

namespace platform {

std::vector<MessageBoxButton> messageBoxButtons(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

int messageBoxDefaultIndex(UINT style) {
    int count = static_cast<int>(messageBoxButtons(style).size());
    int wanted = static_cast<int>((style & MB_DEFMASK) >> 8);
    return wanted < count ? wanted : 0;
}

int messageBoxEscapeAnswer(UINT style) {
    auto buttons = messageBoxButtons(style);
    for (const auto& b : buttons) {
        if (b.id == IDCANCEL) {
            return IDCANCEL;
        }
    }
    return buttons.size() == 1 ? buttons.front().id : 0;
}

int messageBoxLetterAnswer(UINT style, char letter) {
    char wanted = upperAnsi(letter);
    for (const auto& b : messageBoxButtons(style)) {
        auto shown = parseMnemonic(b.label).shown;
        if (!shown.empty() && upperAnsi(shown.front()) == wanted) {
            return b.id;
        }
    }
    return 0;
}

MessageBoxLayout layoutMessageBox(const MessageBoxMetrics& m, int buttonCount) {
    MessageBoxLayout out;
    const int margin = kMsgBoxMargin;
    int textLeft = margin;
    int blockHeight = m.text.cy;
    if (m.icon) {
        out.icon = {margin, margin, margin + kMsgBoxIconSize, margin + kMsgBoxIconSize};
        textLeft = margin + kMsgBoxIconSize + margin;
        blockHeight = std::max(blockHeight, kMsgBoxIconSize);
    }
    // A short text sits level with the middle of the icon.
    int textTop = margin + (blockHeight - m.text.cy) / 2;
    out.text = {textLeft, textTop, textLeft + m.text.cx, textTop + m.text.cy};

    int buttonsWidth = buttonCount * m.button.cx + (buttonCount - 1) * kMsgBoxButtonGap;
    int clientWidth =
        std::max({out.text.right + margin, buttonsWidth + 2 * margin, m.captionWidth + 2 * margin});
    int buttonsTop = margin + blockHeight + margin;
    int clientHeight = buttonsTop + m.button.cy + margin;

    int left = (clientWidth - buttonsWidth) / 2;
    for (int i = 0; i < buttonCount; ++i) {
        int x = left + i * (m.button.cx + kMsgBoxButtonGap);
        out.buttons.push_back({x, buttonsTop, x + m.button.cx, buttonsTop + m.button.cy});
    }

    int width = std::min(clientWidth + 2 * m.frameX, std::max(m.screen.cx, 1));
    int height = clientHeight + 2 * m.frameY + m.captionHeight;
    int x = std::max(0, (m.screen.cx - width) / 2);
    int y = std::max(0, (m.screen.cy - height) / 2);
    out.window = {x, y, x + width, y + height};
    return out;
}

} // namespace platform
