#include "shell/bubble_help.h"

#include "shell/gdi_scope.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "shell/tips.h"

#include "win/windows.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vellory {

namespace {

constexpr DWORD kTickMs = 55;

struct Hit {
    int left;
    std::string_view tip;
};

std::optional<Hit> buttonUnder(ShellState& s, POINT cursor) {
    const int pitch = s.toolbar.buttonPitch;
    if (cursor.y >= kBubbleStripHeight || cursor.x >= pitch * s.toolbar.buttonCount) {
        return std::nullopt;
    }
    rewindTips(s);
    for (int i = 0; i < s.toolbar.buttonCount; ++i) {
        const std::string_view tip = readNextTip(s);
        const int left = pitch * i + 2;
        // Strict on both sides: the pixel between two buttons belongs to neither.
        if (left < cursor.x && cursor.x < left + pitch) {
            return Hit{left, tip};
        }
    }
    return std::nullopt;
}

// The bubble lies over the window for its hold time; what it covered is put back after.
void showBubble(const ShellState& s, const Hit& hit) {
    WindowDC dc(s.mainWindow);
    if (!dc) {
        return;
    }
    const std::string text = " " + std::string(hit.tip) + " ";
    Selection font(dc.get(), s.fonts.tipFont);
    SIZE extent{};
    GetTextExtentPoint(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    const int width = extent.cx;
    const int savedBottom = std::max(kBubbleBottom, kBubbleTextTop + static_cast<int>(extent.cy));
    const int savedHeight = savedBottom - kBubbleTop;

    // Declared before the memory DC, so deleted after it.
    OwnedBitmap pixels(CreateCompatibleBitmap(dc.get(), width, savedHeight));
    MemoryDC saved(dc.get());
    const bool keep = saved && pixels.get();
    if (keep) {
        Selection into(saved.get(), pixels.get());
        BitBlt(saved.get(), 0, 0, width, savedHeight, dc.get(), hit.left, kBubbleTop, SRCCOPY);
    }
    {
        OwnedPen outline(CreatePen(PS_SOLID, 1, s.colours.black));
        OwnedBrush fill(CreateSolidBrush(s.colours.yellow));
        Selection pen(dc.get(), outline.get());
        Selection brush(dc.get(), fill.get());
        Rectangle(dc.get(), hit.left, kBubbleTop, hit.left + width, kBubbleBottom);
    }
    SetTextColor(dc.get(), s.colours.black);
    SetBkColor(dc.get(), s.colours.yellow);
    TextOut(dc.get(), hit.left, kBubbleTextTop, text.c_str(), static_cast<int>(text.size()));
    Sleep(kBubbleHoldTicks * kTickMs);
    if (keep) {
        Selection from(saved.get(), pixels.get());
        BitBlt(dc.get(), hit.left, kBubbleTop, width, savedHeight, saved.get(), 0, 0, SRCCOPY);
    }
}

} // namespace

void showBubbleHelp() {
    ShellState& s = shellState();
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(s.mainWindow, &cursor);
    const std::optional<Hit> hit = buttonUnder(s, cursor);
    if (!hit) {
        return;
    }
    if (s.bubbleOn) {
        showBubble(s, *hit);
    } else {
        showStatusMessage(hit->tip, s.colours.blue, 18, s.icons.asterisk);
    }
}

} // namespace vellory
