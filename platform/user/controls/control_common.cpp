/*
 * Carries out the steps that control classes share: registering a class, reporting to the parent,
 * choosing colours and font, copying text, measuring, drawing and repainting. Painting code takes
 * its brush from controlColors, which lets the parent change the DC, and its font from
 * controlFont. Notifications and colour questions are sent, not posted, so the parent's code runs
 * before the call returns and may act on the control meanwhile.
 */
#include "controls/control_common.h"

#include <algorithm>
#include <cstring>

namespace platform {

void registerControlClass(const char* name, WNDPROC proc, LPCSTR cursor, UINT style) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

LRESULT notifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == nullptr) {
        return 0;
    }
    return SendMessage(parent, WM_COMMAND, MAKE_COMMAND_WPARAM(GetDlgCtrlID(control), code),
                       MAKE_CONTROL_LPARAM(control, code));
}

HBRUSH controlColors(HWND control, HDC dc, WORD type) {
    bool field = type == CTLCOLOR_EDIT || type == CTLCOLOR_LISTBOX;
    int back = field ? COLOR_WINDOW : COLOR_BTNFACE;
    // The defaults go in first, so that the parent's WM_CTLCOLOR handler can replace them on the
    // same DC.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(back));
    HWND parent = GetParent(control);
    if (parent != nullptr) {
        auto answer = SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                  MAKE_CONTROL_LPARAM(control, type));
        if (answer != 0) {
            return reinterpret_cast<HBRUSH>(answer);
        }
    }
    // Neither this system brush nor the parent's brush above is the caller's to delete.
    return GetSysColorBrush(back);
}

HFONT controlFont(HFONT chosen) {
    return chosen != nullptr ? chosen : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

std::string windowText(HWND hwnd) {
    auto length = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    auto got = SendMessage(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The answer to WM_GETTEXT decides the length, held within what was asked for; the resize also
    // drops the NUL.
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, length)));
    return text;
}

void storeWindowText(HWND hwnd, std::string_view text) {
    // A string_view need not end in a NUL, which WM_SETTEXT relies on.
    std::string copy(text);
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

LRESULT copyToBuffer(std::string_view text, LPSTR buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // One byte is kept for the NUL: "hello" into 4 bytes gives "hel" and returns 3.
    std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

ControlDC::ControlDC(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    if (dc_ != nullptr) {
        old_ = SelectObject(dc_, controlFont(font));
    }
}

ControlDC::~ControlDC() {
    if (dc_ != nullptr) {
        // The control's font must be out of the DC before the DC is given back.
        SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
}

int textWidth(HDC dc, std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    SIZE size{};
    GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int ControlDC::width(std::string_view text) const {
    return textWidth(dc_, text);
}

int ControlDC::lineHeight() const {
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    return tm.tmHeight;
}

void drawText(HDC dc, std::string_view text, RECT r, UINT format) {
    DrawText(dc, text.data(), static_cast<int>(text.size()), &r, format);
}

void drawDisabledText(HDC dc, std::string_view text, RECT r, UINT format) {
    int mode = SetBkMode(dc, TRANSPARENT);
    COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    // The shadow is drawn first, so that the grey text covers it where the two overlap.
    RECT shadow = r;
    OffsetRect(&shadow, 1, 1);
    drawText(dc, text, shadow, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    drawText(dc, text, r, format);
    SetTextColor(dc, old);
    SetBkMode(dc, mode);
}

void repaintNow(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    // A parent that is still to be painted would wipe us afterwards (its DC does not leave
    // out its children): then we wait for our turn after it.
    for (HWND p = hwnd; hasStyle(p, WS_CHILD);) {
        p = GetParent(p);
        if (p == nullptr) {
            break;
        }
        // An ancestor still waits for its WM_PAINT; our area stays invalid and is painted later.
        if (GetUpdateRect(p, nullptr, FALSE)) {
            return;
        }
    }
    UpdateWindow(hwnd);
}

} // namespace platform
