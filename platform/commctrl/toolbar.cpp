// The toolbar: a row of picture buttons along the top of its parent; a click sends the
// button's command to the parent as WM_COMMAND.
#include "platform/control_classes.h"
#include "win/commctrl.h"
#include "win/controls.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/user.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// The state of one toolbar window. CreateToolbarEx fills it, and it lives in the toolbars() table
// until WM_NCDESTROY.
struct Toolbar {
    std::vector<TBBUTTON> buttons;
    HBITMAP bitmap = nullptr;
    SIZE image{24, 24};
    SIZE button{31, 31};
    int pressed = -1; // the button held down
    // Whether the mouse is still over the pressed button; only then is it drawn down, and only a
    // release there sends the command.
    bool inside = false;
};

std::unordered_map<HWND, std::unique_ptr<Toolbar>>& toolbars() {
    static std::unordered_map<HWND, std::unique_ptr<Toolbar>> table;
    return table;
}

// Null for a window without an entry, which includes a toolbar still inside CreateWindow.
Toolbar* find(HWND hwnd) {
    auto it = toolbars().find(hwnd);
    return it == toolbars().end() ? nullptr : it->second.get();
}

constexpr int kIndent = 2;

// The 16-bit record: image and command as int16, state and style bytes, data as int32 and
// the string index as int16, little-endian and packed.
constexpr std::size_t kTbButton16Size = 12;

// Reads byte by byte, so the record needs no alignment. The cast to int16 keeps the sign: the
// bytes FF FF give -1, not 65535.
TBBUTTON tbButton16(const BYTE* r) {
    auto i16 = [&](int at) { return static_cast<std::int16_t>(r[at] | (r[at + 1] << 8)); };
    TBBUTTON b{};
    b.iBitmap = i16(0);
    b.idCommand = i16(2);
    b.fsState = r[4];
    b.fsStyle = r[5];
    // The top byte is widened to unsigned before its shift, as a value of 0x80 or more would not
    // fit a signed int. The bytes 78 56 34 12 give 0x12345678.
    b.dwData = static_cast<std::uint32_t>(r[6] | (r[7] << 8) | (r[8] << 16)) |
               (static_cast<std::uint32_t>(r[9]) << 24);
    b.iString = i16(10);
    return b;
}

// Each button, separators included, takes one full button width. With a width of 31, button 2
// spans 64..95.
RECT buttonRect(const Toolbar& t, int i) {
    int x = kIndent + i * t.button.cx;
    return RECT{x, 0, x + t.button.cx, t.button.cy};
}

// Right and bottom edges are exclusive, so a point on the border of two neighbours belongs to the
// right one. Gives -1 outside the row.
int buttonAt(const Toolbar& t, int x, int y) {
    for (int i = 0; i < static_cast<int>(t.buttons.size()); ++i) {
        RECT r = buttonRect(t, i);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return i;
        }
    }
    return -1;
}

void line(HDC dc, int x1, int y1, int x2, int y2, int colorIndex) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colorIndex));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// images is a memory context holding the picture strip, or null when the toolbar has no bitmap;
// the button then shows only its bevel.
void paintButton(HDC dc, HDC images, const Toolbar& t, int i) {
    const auto& b = t.buttons[static_cast<std::size_t>(i)];
    if ((b.fsState & TBSTATE_HIDDEN) != 0 || b.fsStyle == TBSTYLE_SEP) {
        return;
    }
    RECT r = buttonRect(t, i);
    // Down either because the mouse holds it or because the program set TBSTATE_PRESSED.
    bool down = (i == t.pressed && t.inside) || (b.fsState & TBSTATE_PRESSED) != 0;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    // Swapping the light and dark edges turns the raised bevel into a sunken one.
    int lt = down ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT;
    int rb = down ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW;
    line(dc, r.left, r.bottom - 1, r.left, r.top, lt);
    line(dc, r.left, r.top, r.right - 1, r.top, lt);
    line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, rb);
    line(dc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, rb);
    if (!down) {
        line(dc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2, COLOR_BTNSHADOW);
        line(dc, r.right - 2, r.bottom - 2, r.left, r.bottom - 2, COLOR_BTNSHADOW);
    }
    if (images != nullptr) {
        int x = r.left + (t.button.cx - t.image.cx) / 2 + (down ? 1 : 0);
        int y = r.top + (t.button.cy - t.image.cy) / 2 + (down ? 1 : 0);
        // The strip holds the images side by side, so image 3 at a width of 24 starts at x = 72.
        BitBlt(dc, x, y, t.image.cx, t.image.cy, images, b.iBitmap * t.image.cx, 0, SRCCOPY);
    }
}

void onPaint(HWND hwnd, Toolbar& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) {
        return;
    }
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    HDC images = t.bitmap != nullptr ? CreateCompatibleDC(dc) : nullptr;
    HGDIOBJ old = images != nullptr ? SelectObject(images, t.bitmap) : nullptr;
    for (int i = 0; i < static_cast<int>(t.buttons.size()); ++i) {
        paintButton(dc, images, t, i);
    }
    if (images != nullptr) {
        // The toolbar's bitmap must be deselected before the context goes, since the next paint
        // selects it into a new one.
        SelectObject(images, old);
        DeleteDC(images);
    }
    EndPaint(hwnd, &ps);
}

// UpdateWindow paints at once, so a press is visible before the next message is handled. No erase
// is asked for because onPaint fills the whole client area.
void repaint(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// Moves the toolbar to the parent's top left corner at the parent's full client width and one
// button's height. Without a parent the width becomes 0.
void fitToParent(HWND hwnd, const Toolbar& t) {
    HWND parent = GetParent(hwnd);
    RECT pr{};
    if (parent != nullptr) {
        GetClientRect(parent, &pr);
    }
    MoveWindow(hwnd, 0, 0, pr.right - pr.left, t.button.cy, TRUE);
}

// Accepts the -1 of buttonAt, so a hit test can be passed in unchecked. A separator counts as
// disabled whatever its state says.
bool enabled(const Toolbar& t, int i) {
    return i >= 0 && (t.buttons[static_cast<std::size_t>(i)].fsState & TBSTATE_ENABLED) != 0 &&
           t.buttons[static_cast<std::size_t>(i)].fsStyle != TBSTYLE_SEP;
}

// The first match wins, so of several buttons with the same command only the leftmost can be
// reached by messages.
int indexOfCommand(const Toolbar& t, WPARAM command) {
    for (std::size_t i = 0; i < t.buttons.size(); ++i) {
        if (static_cast<WPARAM>(t.buttons[i].idCommand) == command) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Most of these messages name a button by its command in wParam. The three handled first do not,
// so they must come before the test for an unknown command.
LRESULT onButtonMessage(HWND hwnd, Toolbar& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    int i = indexOfCommand(t, wParam);
    if (msg == TB_BUTTONCOUNT) {
        return static_cast<LRESULT>(t.buttons.size());
    }
    if (msg == TB_AUTOSIZE) {
        fitToParent(hwnd, t);
        return 0;
    }
    if (msg == TB_GETITEMRECT) {
        auto* out = reinterpret_cast<RECT*>(lParam);
        // Here wParam is a position in the row, not a command.
        if (out == nullptr || wParam >= t.buttons.size()) {
            return FALSE;
        }
        *out = buttonRect(t, static_cast<int>(wParam));
        return TRUE;
    }
    if (i < 0) {
        // TB_GETSTATE needs -1 for an unknown command, because 0 is a valid state with no bits
        // set.
        return msg == TB_GETSTATE ? -1 : FALSE;
    }
    // A reference into the vector, so the changes below reach the stored button.
    BYTE& state = t.buttons[static_cast<std::size_t>(i)].fsState;
    auto set = [&](BYTE bit, bool on) {
        // Changes one bit and leaves the others: clearing TBSTATE_PRESSED on an enabled button
        // keeps it enabled.
        state = static_cast<BYTE>(on ? (state | bit) : (state & ~bit));
        repaint(hwnd);
        return TRUE;
    };
    switch (msg) {
    case TB_ENABLEBUTTON:
        return set(TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON:
        return set(TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_PRESSBUTTON:
        return set(TBSTATE_PRESSED, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED:
        return (state & TBSTATE_ENABLED) != 0;
    case TB_ISBUTTONPRESSED:
        return (state & TBSTATE_PRESSED) != 0;
    case TB_GETSTATE:
        return state;
    case TB_SETSTATE:
        // Replaces all state bits at once, unlike the messages above.
        state = static_cast<BYTE>(LOWORD(lParam));
        repaint(hwnd);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT toolbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Toolbar* t = find(hwnd);
    if (t == nullptr) {
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_NCDESTROY:
        // This destroys the Toolbar that t points to, so t must not be used afterwards.
        toolbars().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        onPaint(hwnd, *t);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is erased; onPaint fills it, which avoids a flash between the two.
        return 1;
    case WM_SIZE:
        // Sent by the program (with zero parameters) after the parent changed size.
        if (wParam == 0 && lParam == 0) {
            // A WM_SIZE that carries a real size is ignored, so the MoveWindow in fitToParent does
            // not start another round.
            fitToParent(hwnd, *t);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        int i = buttonAt(*t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (enabled(*t, i)) {
            t->pressed = i;
            t->inside = true;
            // With the capture, the release arrives here even when the mouse has left the window,
            // so pressed gets reset.
            SetCapture(hwnd);
            repaint(hwnd);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (t->pressed >= 0) {
            bool inside = buttonAt(*t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) == t->pressed;
            // Repaints only when the mouse crosses the button's edge, not on every move.
            if (inside != t->inside) {
                t->inside = inside;
                repaint(hwnd);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (t->pressed >= 0) {
            int i = t->pressed;
            bool inside = buttonAt(*t, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) == i;
            // The press is cleared before the repaint and the command, so the button is already up
            // while the parent handles the click.
            t->pressed = -1;
            t->inside = false;
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
            repaint(hwnd);
            if (inside) {
                // Nothing touches t after SendMessage, which matters because the parent's handler
                // may destroy the toolbar.
                int command = t->buttons[static_cast<std::size_t>(i)].idCommand;
                SendMessage(GetParent(hwnd), WM_COMMAND, MAKE_COMMAND_WPARAM(command, BN_CLICKED),
                            MAKE_CONTROL_LPARAM(hwnd, BN_CLICKED));
            }
        }
        return 0;
    default:
        // Relies on the toolbar messages being numbered without interruption by others between
        // these two.
        if (msg >= TB_ENABLEBUTTON && msg <= TB_AUTOSIZE) {
            return onButtonMessage(hwnd, *t, msg, wParam, lParam);
        }
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void registerToolbar() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = toolbarProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "ToolbarWindow";
    RegisterClass(&wc);
}

const bool registered = (addClassRegistrar(registerToolbar), true);

} // namespace

} // namespace platform

void InitCommonControls() {}

// Gives null for bad arguments, an unknown record size or a failed window creation. buttons may be
// null only when buttonCount is 0.
HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmapCount, HINSTANCE instance,
                     std::uintptr_t bitmapId, LPCTBBUTTON buttons, int buttonCount, int buttonWidth,
                     int buttonHeight, int bitmapWidth, int bitmapHeight, UINT recordSize) {
    (void)bitmapCount;
    if (parent == nullptr || !IsWindow(parent) || buttonCount < 0 ||
        (buttonCount > 0 && buttons == nullptr) || recordSize == 0) {
        return nullptr;
    }
    auto t = std::make_unique<platform::Toolbar>();
    // Sizes of zero or less select the defaults: a 16 by 15 image and so a 23 by 22 button.
    t->image = {bitmapWidth > 0 ? bitmapWidth : 16, bitmapHeight > 0 ? bitmapHeight : 15};
    // The default button is 7 pixels larger than its image each way.
    t->button = {buttonWidth > 0 ? buttonWidth : t->image.cx + 7,
                 buttonHeight > 0 ? buttonHeight : t->image.cy + 7};
    // recordSize tells which layout the caller's array has; the 16-bit one is converted record by
    // record.
    if (recordSize == sizeof(TBBUTTON)) {
        t->buttons.assign(buttons, buttons + buttonCount);
    } else if (recordSize == platform::kTbButton16Size) {
        const auto* bytes = reinterpret_cast<const BYTE*>(buttons);
        for (int i = 0; i < buttonCount; ++i) {
            t->buttons.push_back(platform::tbButton16(bytes + i * platform::kTbButton16Size));
        }
    } else {
        return nullptr; // a record the control does not know
    }
    // Without an instance bitmapId is itself a bitmap handle; with one it is a resource number.
    t->bitmap = instance == nullptr
                    ? reinterpret_cast<HBITMAP>(bitmapId)
                    : LoadBitmap(instance, MAKEINTRESOURCE(static_cast<int>(bitmapId)));
    RECT pr{};
    GetClientRect(parent, &pr);
    HWND hwnd = CreateWindow(
        "ToolbarWindow", "", style | WS_CHILD, 0, 0, pr.right - pr.left, t->button.cy, parent,
        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    if (hwnd == nullptr) {
        return nullptr;
    }
    // The entry can only be made once the handle exists, so messages sent during creation went to
    // DefWindowProc. The invalidation then brings a paint that finds the buttons.
    platform::toolbars()[hwnd] = std::move(t);
    InvalidateRect(hwnd, nullptr, TRUE);
    return hwnd;
}
