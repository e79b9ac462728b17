#include "frame/dialog.h"

#include "frame/library_state.h"
#include "frame/plain_window.h"
#include "frame/poll.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/user.h"

#include <string>

namespace filedeck {

namespace {

// DOS "insufficient memory": a window that cannot be created.
constexpr int NO_WINDOW_ERROR = 8;

constexpr DWORD DIALOG_STYLE = WS_POPUP | WS_CAPTION | WS_THICKFRAME;

struct KindClass {
    const char* windowClass;
    DWORD defaultStyle;
};

KindClass classOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::LeftText:
        return {"Static", SS_LEFT};
    case ControlKind::CentredText:
        return {"Static", SS_CENTER};
    case ControlKind::RightText:
        return {"Static", SS_RIGHT};
    case ControlKind::Edit:
        return {"edit", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP};
    case ControlKind::ListBox:
        return {"listbox", LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER};
    case ControlKind::ComboBox:
        return {"combobox", CBS_DROPDOWN};
    case ControlKind::PushButton:
        return {"Button", BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::CheckBox:
        break;
    }
    return {"Button", BS_CHECKBOX | WS_TABSTOP};
}

HBRUSH backgroundOf(HWND window) {
    auto& windows = libraryState().windows;
    if (auto n = windows.numberOf(WindowFamily::Dialog, window)) {
        return windows.find(WindowFamily::Dialog, *n)->background;
    }
    return nullptr;
}

LRESULT dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_CLOSE:
        reportToPoll(window, message, wParam, lParam);
        return 0;
    case DM_GETDEFID:
    case DM_SETDEFID:
    case WM_ACTIVATE:
    case WM_NCDESTROY:
        // The dialog manager keeps the default button, whose heavy frame follows the focus,
        // and gives the focus back to its control when the dialog is activated again.
        return DefDlgProc(window, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        reportToPoll(window, message, wParam, lParam);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = backgroundOf(window);
        if (brush == nullptr) {
            break;
        }
        RECT r;
        GetClientRect(window, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        return 1;
    }
    case WM_CTLCOLOR: {
        // Labels and check boxes stand on the dialog's own colour.
        HBRUSH brush = backgroundOf(window);
        const WORD type = GET_WM_CTLCOLOR_TYPE(wParam, lParam);
        if (brush == nullptr || (type != CTLCOLOR_STATIC && type != CTLCOLOR_BTN)) {
            break;
        }
        SetBkMode(GET_WM_CTLCOLOR_HDC(wParam, lParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(brush);
    }
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

void registerLibraryClasses() {
    LibraryState& state = libraryState();
    if (state.classesRegistered) {
        return;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = &dialogProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = DIALOG_CLASS;
    RegisterClass(&wc);
    wc.lpfnWndProc = &plainWindowProc;
    wc.hbrBackground = nullptr;
    wc.lpszClassName = PLAIN_CLASS;
    RegisterClass(&wc);
    state.classesRegistered = true;
}

SIZE dialogOuterSize(int clientWidth, int clientHeight) {
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&r, DIALOG_STYLE, FALSE);
    return {r.right - r.left, r.bottom - r.top};
}

Checked<HWND> openDialog(int number, int left, int top, int width, int height,
                         std::string_view caption, std::string_view fontFace, int fontHeight) {
    LibraryState& state = libraryState();
    registerLibraryClasses();
    if (state.windows.find(WindowFamily::Dialog, number)) {
        closeDialog(number);
    }
    const std::string title(caption);
    HWND window = CreateWindow(DIALOG_CLASS, title.c_str(), DIALOG_STYLE, left, top, width, height,
                               nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return Fault{NO_WINDOW_ERROR};
    }
    const std::string face(fontFace);
    HFONT font =
        CreateFont(-fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
    if (!state.windows.assign(WindowFamily::Dialog, number, {window, font, nullptr})) {
        DestroyWindow(window);
        DeleteObject(font);
        return Fault{NO_WINDOW_ERROR};
    }
    SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    state.buildingDialog = number;
    return window;
}

namespace {

HWND addChild(const char* windowClass, int identifier, std::string_view text, int left, int top,
              int width, int height, DWORD style) {
    auto dialog = libraryState().windows.find(WindowFamily::Dialog, libraryState().buildingDialog);
    if (!dialog) {
        return nullptr;
    }
    const std::string label(text);
    HWND control = CreateWindow(windowClass, label.c_str(), style | WS_CHILD | WS_VISIBLE, left,
                                top, width, height, dialog->window,
                                reinterpret_cast<HMENU>(static_cast<std::intptr_t>(identifier)),
                                nullptr, nullptr);
    if (control != nullptr && dialog->font != nullptr) {
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialog->font), FALSE);
    }
    return control;
}

// Controls were created in tab order, so the first child with a tab stop comes first.
HWND firstTabStop(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
        if ((style & WS_TABSTOP) != 0 && (style & WS_DISABLED) == 0) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

HWND addControl(ControlKind kind, int identifier, std::string_view text, int left, int top,
                int width, int height, std::optional<DWORD> style) {
    const KindClass k = classOf(kind);
    return addChild(k.windowClass, identifier, text, left, top, width, height,
                    style.value_or(k.defaultStyle));
}

HWND addBorlandButton(int identifier, int left, int top, int width, int height, DWORD style) {
    return addChild("BorBtn", identifier, "", left, top, width, height, style);
}

void setDialogBackground(int number, COLORREF colour) {
    NumberedWindow* dialog = libraryState().windows.slot(WindowFamily::Dialog, number);
    if (dialog == nullptr) {
        return;
    }
    if (dialog->background != nullptr) {
        DeleteObject(dialog->background);
    }
    dialog->background = CreateSolidBrush(colour);
    InvalidateRect(dialog->window, nullptr, TRUE);
}

void showDialog(int number) {
    HWND window = dialogWindow(number);
    if (window == nullptr) {
        return;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    if (HWND first = firstTabStop(window)) {
        SetFocus(first);
    }
}

void closeDialog(int number) {
    LibraryState& state = libraryState();
    auto held = state.windows.release(WindowFamily::Dialog, number);
    if (!held) {
        return;
    }
    DestroyWindow(held->window);
    if (held->font != nullptr) {
        DeleteObject(held->font);
    }
    if (held->background != nullptr) {
        DeleteObject(held->background);
    }
    if (state.buildingDialog == number) {
        state.buildingDialog = 0;
    }
    // The operations go on working without polling once their dialog is closed (copying,
    // deleting, their notices): what lay below is drawn again now, not at the next poll.
    UpdateWindow(GetDesktopWindow());
}

HWND dialogWindow(int number) {
    auto dialog = libraryState().windows.find(WindowFamily::Dialog, number);
    return dialog ? dialog->window : nullptr;
}

HWND dialogControl(int number, int identifier) {
    HWND window = dialogWindow(number);
    return window != nullptr ? GetDlgItem(window, identifier) : nullptr;
}

} // namespace filedeck
