// ShellAbout: a small modal box with the program's icon, its name and the given text.
#include "win/controls.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/shellapi.h"
#include "win/user.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

// ShellAbout splits the app string into a caption and a first line, measures the texts to size the
// box, then builds it from a dialog-class window with child controls and runs its own message
// loop. aboutProc only marks the box as done in the shared table; the loop sees the mark, drops
// the table entry and destroys the window. The owner stays disabled meanwhile, and the font must
// outlive the controls that draw with it.
struct AboutTexts {
    std::string caption;
    std::string firstLine;
};

// The part before the first '#' goes into the caption and the rest becomes the first line:
// "Paint#Drawing tool" gives "About Paint" and "Drawing tool". Without a '#', "Paint" serves for
// both. A null app counts as empty text.
AboutTexts splitApp(LPCSTR app) {
    std::string text = app != nullptr ? app : "";
    auto hash = text.find('#');
    if (hash == std::string::npos) {
        return {"About " + text, text};
    }
    return {"About " + text.substr(0, hash), text.substr(hash + 1)};
}

SIZE measure(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // DT_CALCRECT draws nothing; it resizes this rectangle to the text, with 400 as the width at
    // which lines wrap. DT_NOPREFIX matches the SS_NOPREFIX of the labels, so an '&' is measured
    // as it will be shown.
    RECT r{0, 0, 400, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// The open about boxes: the window procedure they had, and whether they were answered (the
// shell's own table).
struct AboutBox {
    WNDPROC previous = nullptr;
    bool done = false;
};

std::unordered_map<HWND, AboutBox>& aboutBoxes() {
    static std::unordered_map<HWND, AboutBox> table;
    return table;
}

// OK (a click, Enter), Esc and the close box all end the box.
LRESULT aboutProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = aboutBoxes().find(hwnd);
    if (it == aboutBoxes().end()) {
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    if ((msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) ||
        msg == WM_CLOSE) {
        // Returning 0 for WM_CLOSE keeps the default handling from destroying the window here, so
        // the loop in ShellAbout remains the one place that tears it down.
        it->second.done = true;
        return 0;
    }
    return CallWindowProc(it->second.previous, hwnd, msg, wParam, lParam);
}

} // namespace

int ShellAbout(HWND owner, LPCSTR app, LPCSTR other, HICON icon) {
    if (owner != nullptr && !IsWindow(owner)) {
        owner = nullptr;
    }
    auto texts = splitApp(app);
    std::string body = other != nullptr ? other : "";
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                            "MS Sans Serif");
    if (icon == nullptr) {
        icon = LoadIcon(nullptr, IDI_APPLICATION);
    }
    SIZE first = measure(font, texts.firstLine);
    SIZE rest = measure(font, body);
    constexpr int margin = 12, iconSize = 32, buttonW = 75, buttonH = 23;
    int textLeft = margin + iconSize + margin;
    // With short texts 13 high, textLeft is 56 and the 200 minimum makes clientW 268. The second
    // text then starts at 12 + 16 + 8 = 36, the button at max(49, 44) + 12 = 61, and clientH is
    // 96.
    int textWidth = std::max({first.cx, rest.cx, 200});
    int clientW = textLeft + textWidth + margin;
    int firstTop = margin;
    int restTop = firstTop + std::max(first.cy, 16) + 8;
    int buttonTop = std::max(restTop + rest.cy, margin + iconSize) + margin;
    int clientH = buttonTop + buttonH + margin;
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    int width = clientW + 2 * frame;
    int height = clientH + 2 * frame + GetSystemMetrics(SM_CYCAPTION);
    int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);

    // Remembered so that an owner which was already disabled before the call is not enabled at the
    // end.
    bool ownerEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerEnabled) {
        EnableWindow(owner, FALSE);
    }
    HWND box = CreateWindowEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, "#32770", texts.caption.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, x, y, width, height,
                              owner, nullptr, nullptr, nullptr);
    if (box != nullptr) {
        auto child = [&](LPCSTR cls, LPCSTR label, DWORD style, int cx, int cy, int w, int h,
                         int id) {
            HWND c = CreateWindow(cls, label, WS_CHILD | WS_VISIBLE | style, cx, cy, w, h, box,
                                  reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                                  nullptr);
            // The control only borrows the font, which is why it is deleted after the box is
            // destroyed.
            SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            return c;
        };
        HWND picture = child("Static", "", SS_ICON, margin, margin, iconSize, iconSize, 20);
        SendMessage(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        child("Static", texts.firstLine.c_str(), SS_LEFT | SS_NOPREFIX, textLeft, firstTop,
              textWidth, std::max(first.cy, 16), 100);
        child("Static", body.c_str(), SS_LEFT | SS_NOPREFIX, textLeft, restTop, textWidth,
              std::max(rest.cy, 1), 101);
        HWND ok = child("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, (clientW - buttonW) / 2,
                        buttonTop, buttonW, buttonH, IDOK);
        // The old procedure is kept because aboutProc hands on to it the messages it does not use
        // itself.
        aboutBoxes()[box].previous = reinterpret_cast<WNDPROC>(
            SetWindowLong(box, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&aboutProc)));
        ShowWindow(box, SW_SHOW);
        SetActiveWindow(box);
        SetFocus(ok);
        UpdateWindow(box);
        MSG msg{};
        // IsWindow also ends the loop if the box was destroyed some other way, without being
        // answered.
        while (IsWindow(box) && !aboutBoxes()[box].done) {
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                continue;
            }
            if (msg.message == WM_QUIT) {
                // The quit message was taken off the queue here, so it is posted again for the
                // message loop further out.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // IsDialogMessage turns Enter and Esc into the IDOK and IDCANCEL commands that
            // aboutProc waits for, so it must see each message before the normal dispatch.
            if (!IsDialogMessage(box, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        aboutBoxes().erase(box);
        if (IsWindow(box)) {
            DestroyWindow(box);
        }
    }
    DeleteObject(font);
    if (ownerEnabled) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    return TRUE;
}
