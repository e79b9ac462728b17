// The item viewer's dialog and its loop. The fields show the record as stored, filling
// blanks included, a NUL as a blank; what is typed into them is dropped with the dialog.
#include "filedeck3/exports.h"
#include "items/entry_form.h"
#include "shell/dialog_look.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "shell/window_class.h"
#include "store/ansi_text.h"
#include "store/index_store.h"
#include "views/item_number.h"
#include "views/view_item.h"

#include "win/windows.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace vellory {
namespace {

constexpr const char* kViewerClass = "VelloryItemViewer";
constexpr int kWidth = 480;
constexpr int kHeight = 180;
constexpr DWORD kTickMs = 55;
constexpr int kPressedTicks = 6;

constexpr int kNumberLine = 1000;
constexpr int kPrev = 1007;
constexpr int kNext = 1008;
constexpr int kGoto = 1009;
constexpr int kExit = 1010;

enum class Choice { Prev, Next, Goto, Exit };

// A picture button: its place, and its two images as slots of ShellState's viewer bitmaps
// (PREV shows BITMAP_10 and BITMAP_9 pressed, down to EXIT with BITMAP_4 and BITMAP_3).
struct PictureButton {
    int id;
    int x;
    std::size_t images;
    Choice choice;
};

constexpr std::array<PictureButton, 4> kButtons{{{kPrev, 88, 3, Choice::Prev},
                                                 {kNext, 168, 2, Choice::Next},
                                                 {kGoto, 248, 1, Choice::Goto},
                                                 {kExit, 328, 0, Choice::Exit}}};

struct Viewer : DialogParts {
    const ShellState* shell = nullptr;
    std::optional<int> command; // a picture button the dialog's procedure saw clicked
};

Viewer* viewerOf(HWND window) {
    return reinterpret_cast<Viewer*>(GetWindowLong(window, GWL_USERDATA));
}

// Each image is copied to the button's whole client area, the second while it is pressed.
void drawPicture(const Viewer& v, const DRAWITEMSTRUCT& item) {
    const auto button = std::find_if(kButtons.begin(), kButtons.end(), [&](const auto& b) {
        return b.id == static_cast<int>(item.CtlID);
    });
    if (button == kButtons.end()) {
        return;
    }
    const Bitmaps& art = v.shell->bitmaps;
    HBITMAP image = (item.itemState & ODS_SELECTED) != 0 ? art.viewerFirst[button->images]
                                                         : art.viewerSecond[button->images];
    BITMAP size{};
    if (image == nullptr || GetObject(image, sizeof size, &size) == 0) {
        return;
    }
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(source, image);
    StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
               item.rcItem.bottom - item.rcItem.top, source, 0, 0, size.bmWidth, size.bmHeight,
               SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    // The keyboard's button (Space presses it) is marked as standard buttons mark it.
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
}

LRESULT viewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Viewer* v = viewerOf(window);
    if (v != nullptr) {
        if (auto answer = answerDialogLook(v->look, window, message, wParam, lParam)) {
            return *answer;
        }
        switch (message) {
        case WM_ACTIVATE:
            // The dialog manager gives the focus back to the control that had it; activation
            // alone would put it on the window itself, where typed keys go nowhere.
            return DefDlgProc(window, message, wParam, lParam);
        case WM_COMMAND:
            if (HIWORD(lParam) == BN_CLICKED && LOWORD(wParam) >= kPrev &&
                LOWORD(wParam) <= kExit) {
                v->command = static_cast<int>(LOWORD(wParam));
            }
            return 0;
        case WM_CLOSE: // the close box, and Alt+F4 (which the loop answers itself)
            return 0;
        case WM_DRAWITEM:
            drawPicture(*v, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        default:
            break;
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HWND addControl(const Viewer& v, const char* windowClass, int id, const std::string& text,
                ControlPlace place, DWORD style) {
    return addDialogControl(v.window, windowClass, id, text.c_str(), place, style, v.font);
}

// Dialog 3 for item n, shown, with the focus on EXIT.
bool openViewer(Viewer& v, const ShellState& shell, const IndexStore& store, std::int32_t n) {
    registerWindowClass(shell.instance, kViewerClass, viewerProc);
    v.shell = &shell;
    v.window = CreateWindow(kViewerClass, shell.operationName.c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME,
                            (shell.screenWidth - kWidth) / 2, shell.clientTop + 50, kWidth, kHeight,
                            shell.mainWindow, nullptr, shell.instance, nullptr);
    if (v.window == nullptr) {
        return false;
    }
    v.font = createDialogFont();
    SendMessage(v.window, WM_SETFONT, reinterpret_cast<WPARAM>(v.font), FALSE);
    const IndexEntry& entry = store.entry(n - 1);
    addControl(v, "Static", kNumberLine, "Item #" + std::to_string(n), {10, 10, 80, 18}, SS_LEFT);
    addControl(v, "Static", 1001, "Name: ", {10, 32, 70, 14}, SS_RIGHT);
    addControl(v, "Static", 1002, "Address: ", {10, 52, 70, 14}, SS_RIGHT);
    addControl(v, "Static", 1003, "What?: ", {10, 72, 70, 14}, SS_RIGHT);
    const DWORD field = ES_LEFT | WS_BORDER;
    addControl(v, "edit", 1004, nulsAsBlanks(entry.field(Field::Name)), {84, 30, 372, 18}, field);
    addControl(v, "edit", 1005, nulsAsBlanks(entry.field(Field::Address)), {84, 50, 372, 18},
               field);
    addControl(v, "edit", 1006, nulsAsBlanks(entry.field(Field::What)), {84, 70, 372, 18}, field);
    for (const PictureButton& b : kButtons) {
        addControl(v, "Button", b.id, "", {b.x, 100, 64, 40},
                   BS_OWNERDRAW | (b.id == kPrev ? WS_TABSTOP : 0));
    }
    v.takeLook(shell.colours);
    SetWindowLong(v.window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&v));
    ShowWindow(v.window, SW_SHOW);
    UpdateWindow(v.window);
    SetFocus(GetDlgItem(v.window, kExit));
    return true;
}

// Shows a button pressed: a left-button press on it, then 6 ticks.
void pressButton(HWND window, int id) {
    SendMessage(GetDlgItem(window, id), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Sleep(kPressedTicks * kTickMs);
}

std::optional<Choice> choiceForKey(WPARAM key) {
    switch (key) {
    case 'P':
        return Choice::Prev;
    case 'N':
        return Choice::Next;
    case 'G':
        return Choice::Goto;
    case 'X':
    case VK_F4:
        return Choice::Exit;
    default:
        return std::nullopt;
    }
}

int buttonFor(Choice choice) {
    return std::find_if(kButtons.begin(), kButtons.end(),
                        [&](const auto& b) { return b.choice == choice; })
        ->id;
}

// PREV, NEXT and GOTO ding; EXIT beeps.
void sound(Choice choice) {
    if (choice == Choice::Exit) {
        MessageBeep(0);
    } else {
        playDing();
    }
}

// One pass: the clock, at most one message, and what it chose.
std::optional<Choice> pass(Viewer& v) {
    updateClock();
    MSG msg{};
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        return std::nullopt;
    }
    // The viewer's own Alt keys are not translated into characters, so that no menu looks
    // for them and beeps; the window still sees them, so the Alt key's release opens no menu.
    if (msg.message == WM_SYSKEYDOWN) {
        if (const auto choice = choiceForKey(msg.wParam)) {
            DispatchMessage(&msg);
            sound(*choice);
            pressButton(v.window, buttonFor(*choice));
            return choice;
        }
    }
    v.command.reset();
    if (!IsDialogMessage(v.window, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (msg.message == WM_PAINT && msg.hwnd != v.shell->mainWindow) {
        // The main window paints itself when its own paint is dispatched.
        repaintMainWindow();
    } else if (msg.message == WM_RBUTTONDOWN) {
        waitMouseRelease();
        return Choice::Exit;
    }
    if (v.command) {
        const auto button = std::find_if(kButtons.begin(), kButtons.end(),
                                         [&](const auto& b) { return b.id == *v.command; });
        sound(button->choice);
        return button->choice;
    }
    return std::nullopt;
}

Choice showItem(ShellState& shell, const IndexStore& store, std::int32_t n) {
    Viewer v;
    if (!openViewer(v, shell, store, n)) {
        return Choice::Exit;
    }
    playDing();
    for (;;) {
        if (const auto choice = pass(v)) {
            return *choice;
        }
    }
}

} // namespace

void runItemViewer(ShellState& shell, const IndexStore& store, std::int32_t n) {
    playDing();
    repaintMainWindow();
    const std::int32_t count = store.count();
    for (;;) {
        switch (showItem(shell, store, n)) {
        case Choice::Prev:
            n = std::max(n - 1, 1);
            break;
        case Choice::Next:
            n = std::min(n + 1, count);
            break;
        case Choice::Goto: {
            const std::string typed =
                askItemNumber(shell, store, "Enter file #", std::to_string(n));
            if (CHK_VALU(1, count, typed.c_str()) == 0) {
                return;
            }
            playDing();
            n = itemNumberValue(typed);
            break;
        }
        case Choice::Exit:
            return;
        }
    }
}

} // namespace vellory
