/*
 * Finds the toolbar button under the mouse and shows its tip, as a bubble or in the status line.
 * showBubbleHelp turns the cursor into client coordinates, and buttonUnder matches them against
 * the button pitch while it steps through the tips. A Bubble draws itself in its constructor and
 * puts the covered pixels back in its destructor, so its lifetime is the display time.
 */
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

// Milliseconds in one hold tick: the bubble stays for 6 * 55 = 330 ms.
constexpr DWORD kTickMs = 55;

// The tip is only a view, so the text behind it must outlive the Hit.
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
        // Tips come in button order, so one is read per button, hit or not; skipping one would
        // give later buttons the wrong text. With a pitch of 31, x = 40 fails button 0 (2 to 33)
        // and hits button 1 with left = 33.
        const std::string_view tip = readNextTip(s);
        const int left = pitch * i + 2;
        // Strict on both sides: the pixel between two buttons belongs to neither.
        if (left < cursor.x && cursor.x < left + pitch) {
            return Hit{left, tip};
        }
    }
    return std::nullopt;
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
        const Bubble bubble(s, hit->left, hit->tip);
        Sleep(kBubbleHoldTicks * kTickMs);
    } else {
        showStatusMessage(hit->tip, s.colours.blue, 18, s.icons.asterisk);
    }
}

Bubble::Bubble(const ShellState& s, int left, std::string_view tip)
    : window_(s.mainWindow), left_(left) {
    WindowDC dc(window_);
    if (!dc) {
        return;
    }
    const std::string text = " " + std::string(tip) + " ";
    Selection font(dc.get(), s.fonts.tipFont);
    SIZE extent{};
    GetTextExtentPoint(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    width_ = extent.cx;
    // The text may reach below the outline; whatever it covers is kept too.
    height_ = std::max(kBubbleBottom, kBubbleTextTop + static_cast<int>(extent.cy)) - kBubbleTop;
    // For a text 14 pixels high the height is max(51, 41 + 14) - 39 = 16.
    saved_ = CreateCompatibleBitmap(dc.get(), width_, height_);
    if (saved_) {
        MemoryDC copy(dc.get());
        Selection into(copy.get(), saved_);
        BitBlt(copy.get(), 0, 0, width_, height_, dc.get(), left_, kBubbleTop, SRCCOPY);
    }
    {
        // Pen and brush are declared before their Selections, so they are deselected first and
        // deleted after.
        OwnedPen outline(CreatePen(PS_SOLID, 1, s.colours.black));
        OwnedBrush fill(CreateSolidBrush(s.colours.yellow));
        Selection pen(dc.get(), outline.get());
        Selection brush(dc.get(), fill.get());
        Rectangle(dc.get(), left_, kBubbleTop, left_ + width_, kBubbleBottom);
    }
    SetTextColor(dc.get(), s.colours.black);
    SetBkColor(dc.get(), s.colours.yellow);
    TextOut(dc.get(), left_, kBubbleTextTop, text.c_str(), static_cast<int>(text.size()));
}

Bubble::~Bubble() {
    if (!saved_) {
        return;
    }
    WindowDC dc(window_);
    if (dc) {
        MemoryDC copy(dc.get());
        Selection from(copy.get(), saved_);
        BitBlt(dc.get(), left_, kBubbleTop, width_, height_, copy.get(), 0, 0, SRCCOPY);
    }
    // The block above has ended, so the bitmap is out of the memory DC before it is deleted.
    DeleteObject(saved_);
}

} // namespace vellory
