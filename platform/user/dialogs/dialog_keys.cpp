// The dialog keyboard interface for any dialog-like window: Tab among the tab stops, arrows
// within a group, Enter and Esc as commands, mnemonics; and the default push button.
#include "controls/control_common.h"
#include "controls/controls.h"
#include "dialogs/default_button.h"
#include "dialogs/dialog_state.h"
#include "dialogs/mnemonic.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// DM_SETDEFID of windows without a dialog procedure of their own (the platform's table).
std::unordered_map<HWND, int>& defaultIds() {
    static std::unordered_map<HWND, int> table;
    return table;
}

// The control that had the focus when its dialog lost activation: it gets the focus back
// when the dialog is activated again.
std::unordered_map<HWND, HWND>& savedFocus() {
    static std::unordered_map<HWND, HWND> table;
    return table;
}

LRESULT dialogCode(HWND control, const MSG* msg) {
    return control == nullptr ? 0
                              : SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0,
                                            reinterpret_cast<LPARAM>(msg));
}

bool usable(HWND w) {
    return IsWindowVisible(w) && IsWindowEnabled(w);
}

// The direct child of the dialog that holds hwnd.
HWND dialogChild(HWND dialog, HWND hwnd) {
    while (hwnd != nullptr && GetParent(hwnd) != dialog) {
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

std::vector<HWND> children(HWND dialog) {
    std::vector<HWND> out;
    for (HWND w = GetWindow(dialog, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        out.push_back(w);
    }
    return out;
}

int indexOf(const std::vector<HWND>& list, HWND w) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == w) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void sendCommand(HWND dialog, int id, HWND control) {
    SendMessage(dialog, WM_COMMAND, MAKE_COMMAND_WPARAM(id, BN_CLICKED),
                MAKE_CONTROL_LPARAM(control, BN_CLICKED));
}

// Focus moved by keyboard: an edit field shows its whole text selected.
void focusByKey(HWND control) {
    if ((dialogCode(control, nullptr) & DLGC_HASSETSEL) != 0) {
        SendMessage(control, EM_SETSEL, 0, -1);
    }
    SetFocus(control);
}

int defaultId(HWND dialog) {
    auto answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(answer) == DC_HASDEFID) {
        return LOWORD(answer);
    }
    auto answer2 = DefDlgProc(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(answer2) == DC_HASDEFID ? LOWORD(answer2) : IDOK;
}

void onEnter(HWND dialog, HWND focus) {
    HWND child = dialogChild(dialog, focus);
    LRESULT code = dialogCode(child, nullptr);
    if (child != nullptr && usable(child) &&
        (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        sendCommand(dialog, GetDlgCtrlID(child), child);
        return;
    }
    int id = defaultId(dialog);
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && !IsWindowEnabled(button)) {
        return; // a disabled default button does nothing
    }
    sendCommand(dialog, id, button);
}

void onEscape(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel != nullptr && !IsWindowEnabled(cancel)) {
        return;
    }
    sendCommand(dialog, IDCANCEL, cancel);
}

// A static drawn without prefixes shows its "&" as it is and has no mnemonic.
bool showsTextAsItIs(HWND w) {
    return (dialogCode(w, nullptr) & DLGC_STATIC) != 0 &&
           (static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & SS_NOPREFIX) != 0;
}

// The control whose text has the letter as its mnemonic, after the focus and wrapping.
HWND mnemonicControl(HWND dialog, HWND focus, char letter) {
    auto list = children(dialog);
    int start = indexOf(list, dialogChild(dialog, focus));
    int n = static_cast<int>(list.size());
    char wanted = upperAnsi(letter);
    for (int k = 1; k <= n; ++k) {
        HWND w = list[static_cast<std::size_t>((start + k + n) % n)];
        if (!usable(w) || showsTextAsItIs(w)) {
            continue;
        }
        auto m = parseMnemonic(windowText(w));
        if (m.key != 0 && m.key == wanted) {
            return w;
        }
    }
    return nullptr;
}

bool onMnemonic(HWND dialog, HWND focus, char letter) {
    HWND w = mnemonicControl(dialog, focus, letter);
    if (w == nullptr) {
        return false;
    }
    LRESULT code = dialogCode(w, nullptr);
    if ((code & DLGC_STATIC) != 0) {
        // A label gives its mnemonic to the next control that takes the focus.
        HWND next = GetNextDlgTabItem(dialog, w, FALSE);
        if (next != nullptr) {
            focusByKey(next);
        }
        return true;
    }
    if ((code & DLGC_BUTTON) != 0) {
        if ((code & DLGC_RADIOBUTTON) == 0) {
            SetFocus(w);
        }
        SendMessage(w, BM_CLICK, 0, 0);
        return true;
    }
    focusByKey(w);
    return true;
}

// The next control of the group that takes input: labels belong to a group but take none.
HWND nextTakingInput(HWND dialog, HWND child, bool previous) {
    HWND next = child;
    for (std::size_t k = children(dialog).size(); k > 0; --k) {
        next = GetNextDlgGroupItem(dialog, next, previous ? TRUE : FALSE);
        if (next == nullptr || next == child || (dialogCode(next, nullptr) & DLGC_STATIC) == 0) {
            return next;
        }
    }
    return nullptr;
}

bool onArrow(HWND dialog, HWND focus, bool previous) {
    HWND child = dialogChild(dialog, focus);
    if (child == nullptr) {
        return false;
    }
    HWND next = nextTakingInput(dialog, child, previous);
    if (next == nullptr || next == child) {
        return true;
    }
    focusByKey(next);
    if ((dialogCode(next, nullptr) & DLGC_RADIOBUTTON) != 0) {
        SendMessage(next, BM_CLICK, 0, 0);
    }
    return true;
}

bool isPlainPushButton(HWND w) {
    return w != nullptr &&
           (dialogCode(w, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 &&
           (windowStyle(w) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
}

// The indexes of the group that holds child `at`: from a WS_GROUP control up to the next one,
// round the end of the child list to its start.
std::vector<int> groupOf(const std::vector<HWND>& list, int at) {
    int n = static_cast<int>(list.size());
    auto grouped = [&](int i) { return hasStyle(list[static_cast<std::size_t>(i)], WS_GROUP); };
    int first = at;
    for (int k = 0; k < n && !grouped(first); ++k) {
        first = (first - 1 + n) % n;
    }
    std::vector<int> group{first};
    for (int i = (first + 1) % n; i != first && !grouped(i); i = (i + 1) % n) {
        group.push_back(i);
    }
    return group;
}

} // namespace

void showDefaultFor(HWND dialog, HWND focus) {
    if (dialog == nullptr || HIWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)) != DC_HASDEFID) {
        return;
    }
    auto& ids = defaultIds();
    if (ids.find(dialog) == ids.end()) {
        // Kept before the frame moves, so that DM_GETDEFID goes on naming the dialog's own.
        ids[dialog] = LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0));
    }
    HWND child = dialogChild(dialog, focus);
    HWND heavy = isPlainPushButton(child) ? child : GetDlgItem(dialog, ids[dialog]);
    for (HWND w : children(dialog)) {
        if (!isPlainPushButton(w)) {
            continue;
        }
        bool isDefault = (dialogCode(w, nullptr) & DLGC_DEFPUSHBUTTON) != 0;
        if (isDefault != (w == heavy)) {
            SendMessage(w, BM_SETSTYLE, w == heavy ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
    }
}

void forgetDialogState(HWND dialog) {
    defaultIds().erase(dialog);
    savedFocus().erase(dialog);
}

} // namespace platform

using namespace platform;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    auto list = children(dialog);
    int n = static_cast<int>(list.size());
    if (n == 0) {
        return nullptr;
    }
    int start = indexOf(list, dialogChild(dialog, control));
    if (start < 0) {
        // Without a control to start from only the forward search has a start: the first.
        if (previous) {
            return nullptr;
        }
        start = n - 1;
    }
    for (int k = 1; k <= n; ++k) {
        int step = previous ? -k : k;
        HWND w = list[static_cast<std::size_t>(((start + step) % n + n) % n)];
        if (usable(w) && hasStyle(w, WS_TABSTOP)) {
            return w;
        }
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    auto list = children(dialog);
    int n = static_cast<int>(list.size());
    if (n == 0) {
        return nullptr;
    }
    int at = indexOf(list, dialogChild(dialog, control));
    if (at < 0) {
        // Without a control to start from the forward search gives the first usable one.
        if (previous || control != nullptr) {
            return nullptr;
        }
        for (HWND w : list) {
            if (usable(w)) {
                return w;
            }
        }
        return nullptr;
    }
    auto group = groupOf(list, at);
    int size = static_cast<int>(group.size());
    int here = static_cast<int>(std::find(group.begin(), group.end(), at) - group.begin());
    for (int k = 1; k <= size; ++k) {
        int offset = ((here + (previous ? -k : k)) % size + size) % size;
        HWND w = list[static_cast<std::size_t>(group[static_cast<std::size_t>(offset)])];
        if (usable(w)) {
            return w;
        }
    }
    return control;
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case DM_GETDEFID: {
        auto found = defaultIds().find(dialog);
        if (found != defaultIds().end()) {
            return found->second != 0 ? MAKELONG(found->second, DC_HASDEFID) : 0;
        }
        for (HWND w : children(dialog)) {
            if ((dialogCode(w, nullptr) & DLGC_DEFPUSHBUTTON) != 0) {
                return MAKELONG(GetDlgCtrlID(w), DC_HASDEFID);
            }
        }
        return 0;
    }
    case DM_SETDEFID: {
        int id = static_cast<int>(wParam);
        // The old default loses its heavy frame, the new one gets it.
        for (HWND w : children(dialog)) {
            LRESULT code = dialogCode(w, nullptr);
            if ((code & DLGC_DEFPUSHBUTTON) != 0 && GetDlgCtrlID(w) != id) {
                SendMessage(w, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            } else if ((code & DLGC_UNDEFPUSHBUTTON) != 0 && GetDlgCtrlID(w) == id &&
                       (windowStyle(w) & BS_TYPEMASK) == BS_PUSHBUTTON) {
                SendMessage(w, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            }
        }
        defaultIds()[dialog] = id;
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        // lParam set: wParam is the control; else wParam chooses the previous tab stop.
        HWND target = LOWORD(lParam) != 0
                          ? reinterpret_cast<HWND>(wParam)
                          : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
        if (target != nullptr && IsChild(dialog, target)) {
            focusByKey(target);
        }
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(dialog, focus)) {
                savedFocus()[dialog] = focus;
            }
        } else if (auto saved = savedFocus().find(dialog); saved != savedFocus().end() &&
                                                           HIWORD(wParam) == 0 &&
                                                           IsChild(dialog, saved->second)) {
            SetFocus(saved->second);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProc(dialog, msg, wParam, lParam);
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (msg == nullptr || !IsWindow(dialog) || !IsWindow(msg->hwnd)) {
        return FALSE;
    }
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) {
        return FALSE;
    }
    HWND focus = GetFocus();
    LRESULT code = dialogCode(msg->hwnd, msg);
    bool control = keyHeld(VK_CONTROL);
    switch (msg->message) {
    case WM_KEYDOWN:
        if ((code & DLGC_WANTALLKEYS) != 0) {
            break;
        }
        switch (msg->wParam) {
        case VK_TAB:
            if ((code & DLGC_WANTTAB) == 0 && !control) {
                HWND next = GetNextDlgTabItem(dialog, focus, keyHeld(VK_SHIFT) ? TRUE : FALSE);
                if (next != nullptr) {
                    focusByKey(next);
                }
                return TRUE;
            }
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if ((code & DLGC_WANTARROWS) == 0) {
                return onArrow(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP)
                           ? TRUE
                           : FALSE;
            }
            break;
        case VK_RETURN:
            onEnter(dialog, focus);
            return TRUE;
        case VK_ESCAPE:
            onEscape(dialog);
            return TRUE;
        default:
            break;
        }
        break;
    case WM_CHAR:
        if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0) {
            break;
        }
        if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27) {
            return TRUE; // already handled as keys
        }
        if (msg->wParam > ' ' && msg->wParam < 256 &&
            onMnemonic(dialog, focus, static_cast<char>(msg->wParam))) {
            return TRUE;
        }
        break;
    case WM_SYSCHAR:
        if (msg->wParam > ' ' && msg->wParam < 256 &&
            onMnemonic(dialog, focus, static_cast<char>(msg->wParam))) {
            return TRUE;
        }
        break;
    default:
        break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND w = GetDlgItem(dialog, id);
    if (w == nullptr) {
        return FALSE;
    }
    SendMessage(w, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND w = GetDlgItem(dialog, id);
    return w == nullptr ? 0 : static_cast<UINT>(SendMessage(w, BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND w = GetDlgItem(dialog, id);
    return w == nullptr ? 0 : SendMessage(w, msg, wParam, lParam);
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND w = GetDlgItem(dialog, id);
    return w == nullptr ? FALSE : SetWindowText(w, text);
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    HWND w = GetDlgItem(dialog, id);
    if (w == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    return static_cast<UINT>(GetWindowText(w, buffer, size));
}
