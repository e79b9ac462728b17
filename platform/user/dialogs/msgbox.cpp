// MessageBox: a box sized to its text, centred on the screen, with its own modal loop.
#include "platform/msgbox.h"
#include "controls/control_common.h"
#include "controls/controls.h"
#include "dialogs/msgbox_layout.h"
#include "platform/trace.h"
#include "win/menu.h"
#include "win/mmsystem.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {

constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;

struct BoxState {
    UINT style = 0;
    int answer = 0;
};

std::unordered_map<HWND, BoxState>& boxes() {
    static std::unordered_map<HWND, BoxState> table;
    return table;
}

bool isButtonOf(UINT style, int id) {
    for (const auto& b : messageBoxButtons(style)) {
        if (b.id == id) {
            return true;
        }
    }
    return false;
}

void answerWith(HWND box, int id) {
    auto it = boxes().find(box);
    if (it == boxes().end() || it->second.answer != 0) {
        return;
    }
    if (isButtonOf(it->second.style, id)) {
        it->second.answer = id;
    } else if (id == IDCANCEL) {
        it->second.answer = messageBoxEscapeAnswer(it->second.style);
    }
}

LRESULT dialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (boxes().count(hwnd) != 0) {
        switch (msg) {
        case WM_COMMAND:
            // Only a click (or Enter, Esc and letters, which come as clicks) answers.
            if (HIWORD(lParam) == BN_CLICKED)
                answerWith(hwnd, LOWORD(wParam));
            return 0;
        case WM_CLOSE:
            answerWith(hwnd, IDCANCEL);
            return 0;
        default:
            break;
        }
    }
    return DefDlgProc(hwnd, msg, wParam, lParam);
}

LPCSTR iconFor(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

SIZE measureText(HFONT font, std::string_view text, int maxWidth) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, maxWidth, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
    DrawText(dc, text.data(), static_cast<int>(text.size()), &r, format);
    if (r.right > maxWidth) {
        r = RECT{0, 0, maxWidth, 0};
        DrawText(dc, text.data(), static_cast<int>(text.size()), &r, format | DT_WORDBREAK);
    }
    SIZE size{r.right - r.left, std::max(r.bottom - r.top, 1)};
    SIZE caption{};
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    (void)caption;
    return size;
}

int captionWidth(std::string_view caption) {
    HDC dc = GetDC(nullptr);
    int w = textWidth(dc, caption) + 40; // room for the close box
    ReleaseDC(nullptr, dc);
    return w;
}

void trace(std::string_view text, std::string_view caption, UINT style, int answer) {
    if (!traceOn(TraceChannel::MsgBox)) {
        return;
    }
    // traceQuote puts the quotes around the texts itself.
    traceWrite(TraceChannel::MsgBox, traceQuote(text) + " caption " + traceQuote(caption) +
                                         " style " + std::to_string(style) + " answer " +
                                         std::to_string(answer));
}

// Letters answer at once, as the buttons' first letters (O, C, Y, N, A, R, I).
bool takeLetter(HWND box, const MSG& msg, UINT style) {
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) {
        return false;
    }
    if (msg.hwnd != box && !IsChild(box, msg.hwnd)) {
        return false;
    }
    int id = messageBoxLetterAnswer(style, static_cast<char>(msg.wParam));
    if (id == 0) {
        return false;
    }
    answerWith(box, id);
    return true;
}

HWND createBox(HWND owner, std::string_view text, std::string_view caption, UINT style,
               const MessageBoxLook& look, HFONT font) {
    auto buttons = messageBoxButtons(style);
    LPCSTR iconName = iconFor(style);
    HICON icon = iconName != nullptr ? LoadIcon(nullptr, iconName) : nullptr;

    MessageBoxMetrics m;
    m.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    m.icon = icon != nullptr;
    m.text = measureText(font, text, m.screen.cx * 3 / 4);
    m.captionWidth = captionWidth(caption);
    m.frameX = GetSystemMetrics(SM_CXDLGFRAME);
    m.frameY = GetSystemMetrics(SM_CYDLGFRAME);
    m.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    m.button = {look.buttonWidth, look.buttonHeight};
    auto layout = layoutMessageBox(m, static_cast<int>(buttons.size()));

    std::string captionText(caption);
    HWND box =
        CreateWindowEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, "#32770", captionText.c_str(),
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, layout.window.left,
                       layout.window.top, layout.window.right - layout.window.left,
                       layout.window.bottom - layout.window.top, owner, nullptr, nullptr, nullptr);
    if (box == nullptr) {
        return nullptr;
    }
    boxes()[box] = BoxState{style, 0};
    // Without Cancel (Yes/No, Abort/Retry/Ignore) nothing answers a close: Windows greys it.
    if (messageBoxEscapeAnswer(style) == 0)
        EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    std::string body(text);
    auto child = [&](LPCSTR cls, LPCSTR label, DWORD childStyle, const RECT& r, int id) {
        HWND w =
            CreateWindow(cls, label, WS_CHILD | WS_VISIBLE | childStyle, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, box,
                         reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
        SendMessage(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return w;
    };
    if (icon != nullptr) {
        HWND i = child("Static", "", SS_ICON, layout.icon, kIconId);
        SendMessage(i, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    child("Static", body.c_str(), SS_LEFT | SS_NOPREFIX, layout.text, kTextId);
    int defaultIndex = messageBoxDefaultIndex(style);
    HWND focus = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        bool isDefault = static_cast<int>(i) == defaultIndex;
        std::string label = look.buttonText ? std::string(buttons[i].label) : std::string();
        DWORD bs =
            WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
        HWND b = child(look.buttonClass, label.c_str(), bs, layout.buttons[i], buttons[i].id);
        if (isDefault) {
            focus = b;
        }
    }
    ShowWindow(box, SW_SHOW);
    SetActiveWindow(box);
    SetFocus(focus);
    UpdateWindow(box);
    return box;
}

} // namespace

void registerDialogClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = dialogClassProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "#32770";
    RegisterClass(&wc);
}

int showMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style,
                   const MessageBoxLook& look) {
    std::string_view body = text != nullptr ? std::string_view(text) : std::string_view{};
    std::string_view title = caption != nullptr ? std::string_view(caption) : "Error";
    if (owner != nullptr && !IsWindow(owner)) {
        owner = nullptr;
    }
    HWND previousFocus = GetFocus();
    HWND previousActive = GetActiveWindow();
    bool ownerEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerEnabled) {
        EnableWindow(owner, FALSE);
    }
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                            "MS Sans Serif");
    HWND box = createBox(owner, body, title, style, look, font);
    // The box sounds its icon as it appears; a box without an icon is silent.
    if (box != nullptr && (style & MB_ICONMASK) != 0) {
        MessageBeep(style & MB_ICONMASK);
    }
    int answer = 0;
    if (box != nullptr) {
        MSG msg{};
        while (IsWindow(box)) {
            auto it = boxes().find(box);
            if (it == boxes().end() || it->second.answer != 0) {
                break;
            }
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                continue; // PeekMessage itself waits for input when there is none
            }
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (takeLetter(box, msg, style)) {
                continue;
            }
            if (!IsDialogMessage(box, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        auto it = boxes().find(box);
        if (it != boxes().end()) {
            answer = it->second.answer;
            boxes().erase(it);
        }
        if (answer == 0) {
            answer = messageBoxEscapeAnswer(style) != 0 ? messageBoxEscapeAnswer(style)
                                                        : messageBoxButtons(style).front().id;
        }
        DestroyWindow(box);
    }
    DeleteObject(font);
    if (ownerEnabled) {
        EnableWindow(owner, TRUE);
    }
    if (previousActive != nullptr && IsWindow(previousActive)) {
        SetActiveWindow(previousActive);
    }
    if (previousFocus != nullptr && IsWindow(previousFocus)) {
        SetFocus(previousFocus);
    }
    trace(body, title, style, answer);
    return answer;
}

} // namespace platform

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return platform::showMessageBox(owner, text, caption, style, platform::MessageBoxLook{});
}
