// "BorBtn": a push button whose picture follows its identifier. It behaves as "Button" does
// (it hands every message but painting to that class) and paints its own face.
#include "button_pictures.h"
#include "platform/control_classes.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/user.h"

#include <string>

namespace platform {

namespace {

// Looked up again for each message, so "Button" need not be registered before this class. Without
// it the result is null and borBtnProc falls back to DefWindowProc.
WNDPROC buttonClassProc() {
    WNDCLASS wc{};
    return GetClassInfo(nullptr, "Button", &wc) ? wc.lpfnWndProc : nullptr;
}

// r comes by value, so shrinking it for the default button's black border leaves the caller's
// rectangle alone. A pushed button gets a flat shadow frame and no bevel.
void drawFrame(HDC dc, RECT r, bool pushed, bool isDefault) {
    // The Windows 95 bevel, as the standard buttons draw it.
    auto line = [&](int x1, int y1, int x2, int y2, COLORREF c) {
        HPEN pen = CreatePen(PS_SOLID, 1, c);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2, y2);
        // The pen has to leave the device context before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    };
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &r, face);
    if (isDefault) {
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(dc, &r, black);
        InflateRect(&r, -1, -1);
    }
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW),
             dark = GetSysColor(COLOR_3DDKSHADOW);
    if (pushed) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    line(r.left, r.bottom - 1, r.left, r.top, light);
    line(r.left, r.top, r.right - 1, r.top, light);
    line(r.right - 1, r.top, r.right - 1, r.bottom - 1, dark);
    // LineTo leaves out its end point, so the line aims at r.left - 1 to colour the pixel at
    // r.left as well.
    line(r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, dark);
    line(r.right - 2, r.top + 1, r.right - 2, r.bottom - 2, shadow);
    line(r.right - 2, r.bottom - 2, r.left, r.bottom - 2, shadow);
}

// Asks the window itself for its pushed and focus state through BM_GETSTATE, which borBtnProc
// hands to the "Button" procedure, so no state is kept here.
void onPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) {
        return;
    }
    RECT r;
    GetClientRect(hwnd, &r);
    auto state = static_cast<UINT>(SendMessage(hwnd, BM_GETSTATE, 0, 0));
    bool pushed = (state & BST_PUSHED) != 0;
    bool focus = (state & BST_FOCUS) != 0;
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    bool enabled = IsWindowEnabled(hwnd) != 0;
    drawFrame(dc, r, pushed, isDefault);
    RECT inside = r;
    InflateRect(&inside, -4, -4);
    if (pushed) {
        // Picture and label move one pixel down-right together, which makes the face look pressed
        // in.
        OffsetRect(&inside, 1, 1);
    }
    char text[256] = {};
    int length = GetWindowText(hwnd, text, sizeof text);
    int id = GetDlgCtrlID(hwnd);
    if (length > 0) {
        // Picture at the left, the label beside it.
        int side = inside.bottom - inside.top;
        // The picture takes a square as high as the inside. A client area of 84 by 32 leaves 4..80
        // by 4..28, so the picture spans 4..28 and the label starts at 30. An identifier without a
        // picture gives the label the full width.
        RECT picture{inside.left, inside.top, inside.left + side, inside.bottom};
        bool drawn = drawButtonPicture(dc, picture, id, !enabled);
        RECT label{drawn ? picture.right + 2 : inside.left, inside.top, inside.right,
                   inside.bottom};
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0));
        HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawText(dc, text, length, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, old);
    } else {
        drawButtonPicture(dc, inside, id, !enabled);
    }
    if (focus) {
        RECT f = r;
        // One pixel deeper on a default button, whose black border has already moved the bevel
        // inwards.
        InflateRect(&f, isDefault ? -4 : -3, isDefault ? -4 : -3);
        DrawFocusRect(dc, &f);
    }
    EndPaint(hwnd, &ps);
}

// WM_PAINT must not reach the "Button" procedure, which would draw its own face. Clicks, keys,
// focus and text do go there.
LRESULT borBtnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        onPaint(hwnd);
        return 0;
    }
    WNDPROC base = buttonClassProc();
    if (base == nullptr) {
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_GETDLGCODE) {
        // Owner-drawn styles still count as push buttons for Enter.
        DWORD type = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
        return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    return CallWindowProc(base, hwnd, msg, wParam, lParam);
}

void registerBorBtn() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = borBtnProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "BorBtn";
    RegisterClass(&wc);
}

// The initialiser runs at program start and only queues the registrar; the comma expression
// supplies the true.
const bool registered = (addClassRegistrar(registerBorBtn), true);

} // namespace

} // namespace platform
