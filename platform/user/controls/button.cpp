// The "Button" class: push buttons, check boxes, radio buttons, group boxes, owner-drawn.
#include "controls/control_common.h"
#include "controls/controls.h"
#include "dialogs/default_button.h"

namespace platform {

namespace {

// Each button window has a state record, created at WM_NCCREATE and erased at WM_NCDESTROY, and
// buttonProc looks it up for each message. Mouse and space bar first change only the pressed look;
// a release that counts goes to click, which updates the check mark of the automatic types and
// then tells the parent. Check changes travel as BM_SETCHECK messages to the window. Painting
// chooses its routine from the type bits of the window style, which BM_SETSTYLE can change at run
// time.
struct ButtonState {
    HFONT font = nullptr;
    UINT check = BST_UNCHECKED;
    bool pushed = false;   // drawn pressed
    bool tracking = false; // the mouse is down on it
    bool spaceDown = false;
    bool focus = false;
};

ControlTable<ButtonState>& buttons() {
    static ControlTable<ButtonState> table;
    return table;
}

DWORD buttonType(HWND hwnd) {
    return windowStyle(hwnd) & BS_TYPEMASK;
}

void paintOwnerDraw(HWND hwnd, HDC dc, const ButtonState& s, UINT action) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = action;
    // The state bits are built afresh on each paint, so the parent can draw from the item alone
    // without asking the button.
    item.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focus ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = dc;
    GetClientRect(hwnd, &item.rcItem);
    // SendMessage returns only after the parent has drawn, so the item on the stack and the DC
    // stay valid for as long as they are needed.
    SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void paintPush(HWND hwnd, HDC dc, const ButtonState& s, const RECT& r, const std::string& text) {
    bool isDefault = buttonType(hwnd) == BS_DEFPUSHBUTTON;
    RECT inside = drawButtonFrame(dc, r, s.pushed, isDefault);
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (IsWindowEnabled(hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        drawText(dc, text, inside, format);
    } else {
        drawDisabledText(dc, text, inside, format);
    }
    if (s.focus) {
        RECT focus = r;
        // A default button's focus rectangle sits one pixel further in, to make room for its
        // heavier frame. On a 75 by 23 button it runs from 4 to 71 across and from 4 to 19 down.
        InflateRect(&focus, isDefault ? -4 : -3, isDefault ? -4 : -3);
        DrawFocusRect(dc, &focus);
    }
}

void paintCheck(HWND hwnd, HDC dc, const ButtonState& s, const RECT& r, const std::string& text,
                bool radio) {
    HBRUSH brush = controlColors(hwnd, dc, CTLCOLOR_BTN);
    FillRect(dc, &r, brush);
    constexpr int box = 13;
    // Centres the 13 pixel mark: in a height of 23 it runs from 5 to 18. The label then starts 17
    // pixels from the left edge.
    int top = (r.top + r.bottom - box) / 2;
    RECT mark{r.left, top, r.left + box, top + box};
    bool enabled = IsWindowEnabled(hwnd);
    if (radio) {
        drawRadioButton(dc, mark, s.check == BST_CHECKED, !enabled, s.pushed);
    } else {
        // Both the checked and the indeterminate state are drawn with a mark here.
        drawCheckBox(dc, mark, s.check != BST_UNCHECKED, !enabled, s.pushed);
    }
    RECT label{r.left + box + 4, r.top, r.right, r.bottom};
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    if (enabled) {
        drawText(dc, text, label, format);
    } else {
        drawDisabledText(dc, text, label, format);
    }
    if (s.focus && !text.empty()) {
        // Measured on a copy, as DT_CALCRECT would shrink the rectangle the label is drawn in.
        // Only the size is used and the centring is redone by hand: text 13 high in a height of 23
        // gives a focus rectangle from 4 to 19.
        RECT calc = label;
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &calc, format | DT_CALCRECT);
        int h = calc.bottom - calc.top;
        RECT focus{label.left - 1, (r.top + r.bottom - h) / 2 - 1, calc.right + 1,
                   (r.top + r.bottom + h) / 2 + 1};
        DrawFocusRect(dc, &focus);
    }
}

// Only the frame and the strip behind the label are painted. The inside is left alone, because the
// controls shown there are separate windows, usually siblings of the group box.
void paintGroup(HWND hwnd, HDC dc, const RECT& r, const std::string& text) {
    HBRUSH brush = controlColors(hwnd, dc, CTLCOLOR_BTN);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The top line runs through the middle of the label: with text 13 high it lies 6 pixels below
    // the top.
    int y = r.top + tm.tmHeight / 2;
    RECT frame{r.left, y, r.right, r.bottom};
    frameSolid(dc, frame, GetSysColor(COLOR_BTNSHADOW));
    // The same frame one pixel down and to the right in the highlight colour makes the line look
    // engraved.
    RECT light{frame.left + 1, frame.top + 1, frame.right + 1, frame.bottom + 1};
    frameSolid(dc, light, GetSysColor(COLOR_BTNHIGHLIGHT));
    if (!text.empty()) {
        RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
        RECT calc = label;
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &calc,
                 DT_SINGLELINE | DT_CALCRECT);
        // The frame already crosses the label's place, so a gap two pixels wider on each side is
        // filled before the text is drawn. This has to follow both frames.
        calc.left -= 2;
        calc.right += 2;
        FillRect(dc, &calc, brush);
        SetBkMode(dc, TRANSPARENT);
        drawText(dc, text, label, DT_LEFT | DT_SINGLELINE);
    }
}

void onPaint(HWND hwnd, ButtonState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) {
        return;
    }
    RECT r;
    GetClientRect(hwnd, &r);
    HGDIOBJ old = SelectObject(dc, controlFont(s.font));
    std::string text = windowText(hwnd);
    switch (DWORD type = buttonType(hwnd)) {
    case BS_OWNERDRAW:
        paintOwnerDraw(hwnd, dc, s, ODA_DRAWENTIRE);
        break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        paintCheck(hwnd, dc, s, r, text, false);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        paintCheck(hwnd, dc, s, r, text, true);
        break;
    case BS_GROUPBOX:
        paintGroup(hwnd, dc, r, text);
        break;
    // Plain, default and any other types are drawn as push buttons.
    default:
        (void)type;
        paintPush(hwnd, dc, s, r, text);
        break;
    }
    // The font belongs to someone else, so it must be out of the DC before painting ends.
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

void setPushed(HWND hwnd, ButtonState& s, bool pushed) {
    // Repainting only on a real change keeps a drag across the button from redrawing it at every
    // mouse move.
    if (s.pushed != pushed) {
        s.pushed = pushed;
        repaintNow(hwnd);
    }
}

// An automatic radio button unchecks the others of its group.
void checkRadioInGroup(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (parent != nullptr) {
        // The group walk wraps round, so coming back to the starting button ends it.
        for (HWND g = GetNextDlgGroupItem(parent, hwnd, FALSE); g != nullptr && g != hwnd;
             g = GetNextDlgGroupItem(parent, g, FALSE)) {
            // The type bits mean something else in other window classes, so the table lookup comes
            // first to make sure that g is a button.
            if (buttons().find(g) != nullptr && buttonType(g) == BS_AUTORADIOBUTTON) {
                SendMessage(g, BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
    }
    // Also reached without a parent, where the button simply checks itself.
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

// The check changes before BN_CLICKED is sent, so a parent that reads it in its handler sees the
// new value. Types that are not automatic keep their mark, and setting it is up to the parent.
void click(HWND hwnd) {
    switch (buttonType(hwnd)) {
    case BS_AUTOCHECKBOX:
        SendMessage(hwnd, BM_SETCHECK, SendMessage(hwnd, BM_GETCHECK, 0, 0) ? 0 : 1, 0);
        break;
    case BS_AUTO3STATE:
        // Steps through unchecked, checked and indeterminate: 0, 1, 2 and back to 0.
        SendMessage(hwnd, BM_SETCHECK, (SendMessage(hwnd, BM_GETCHECK, 0, 0) + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        checkRadioInGroup(hwnd);
        break;
    default:
        break;
    }
    notifyParent(hwnd, BN_CLICKED);
}

void onLButtonDown(HWND hwnd, ButtonState& s) {
    if (!IsWindowEnabled(hwnd) || buttonType(hwnd) == BS_GROUPBOX) {
        return;
    }
    SetFocus(hwnd);
    // With the capture held, moves and the release still arrive when the pointer has left the
    // button.
    SetCapture(hwnd);
    s.tracking = true;
    setPushed(hwnd, s, true);
}

void onMouseMove(HWND hwnd, ButtonState& s, LPARAM lParam) {
    if (!s.tracking) {
        return;
    }
    RECT r;
    GetClientRect(hwnd, &r);
    // The button pops up while the pointer is outside and goes down again when it returns; the
    // press stays alive until the release.
    setPushed(hwnd, s, PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != 0);
}

void onLButtonUp(HWND hwnd, ButtonState& s, LPARAM lParam) {
    if (!s.tracking) {
        return;
    }
    // Cleared before the capture is let go, so that messages caused by the release find no press
    // in progress.
    s.tracking = false;
    RECT r;
    GetClientRect(hwnd, &r);
    bool inside = PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != 0;
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    setPushed(hwnd, s, false);
    // The click comes last because the parent may destroy the button while handling it, and the
    // state record would go with it. Nothing may use s after this call.
    if (inside) {
        click(hwnd);
    }
}

// Owner-drawn buttons do not count, and neither do windows of other classes, which fail the table
// lookup. A null window is allowed, as happens when focus goes nowhere.
bool isPushButton(HWND hwnd) {
    if (hwnd == nullptr || buttons().find(hwnd) == nullptr) {
        return false;
    }
    DWORD type = buttonType(hwnd);
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Tells the dialog code how to treat the button, for instance whether it can take over the default
// role. A group box answers as static text because it takes no input.
LRESULT dialogCode(HWND hwnd) {
    DWORD type = buttonType(hwnd);
    switch (type) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_OWNERDRAW:
        return DLGC_BUTTON; // Enter on it goes to the default button

    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ButtonState* s = buttons().find(hwnd);
    // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY have no record and get the
    // default handling.
    if (s == nullptr) {
        if (msg == WM_NCCREATE) {
            buttons().create(hwnd);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_NCDESTROY:
        // s dangles from here on, so this case goes straight to the default handling.
        buttons().erase(hwnd);
        break;
    case WM_PAINT:
        onPaint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background is done, so nothing is filled ahead of WM_PAINT and the button
        // does not flicker.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onLButtonDown(hwnd, *s);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(hwnd, *s, lParam);
        return 0;
    case WM_LBUTTONUP:
        onLButtonUp(hwnd, *s, lParam);
        return 0;
    case WM_KEYDOWN:
        // A held key repeats WM_KEYDOWN; spaceDown lets only the first one through.
        if (wParam == VK_SPACE && IsWindowEnabled(hwnd) && !s->spaceDown) {
            s->spaceDown = true;
            setPushed(hwnd, *s, true);
        }
        return 0;
    case WM_KEYUP:
        // Needs a press that began here, so a space bar pressed in another control and released in
        // this one does not click.
        if (wParam == VK_SPACE && s->spaceDown) {
            s->spaceDown = false;
            setPushed(hwnd, *s, false);
            click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        s->focus = true;
        showDefaultFor(GetParent(hwnd), hwnd);
        repaintNow(hwnd);
        // Focus changes are told to the parent only when asked for, as in Windows.
        if (windowStyle(hwnd) & BS_NOTIFY)
            notifyParent(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focus = false;
        // Losing focus cancels a press under way: with both flags cleared, a later key or mouse
        // release does nothing.
        s->spaceDown = false;
        if (s->tracking) {
            s->tracking = false;
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
        }
        // Set directly instead of through setPushed, since the repaint below shows the lost focus
        // and the raised button at once.
        s->pushed = false;
        // A focused push button hands the heavy frame back unless another takes it.
        if (!isPushButton(reinterpret_cast<HWND>(wParam))) {
            showDefaultFor(GetParent(hwnd), reinterpret_cast<HWND>(wParam));
        }
        repaintNow(hwnd);
        if (windowStyle(hwnd) & BS_NOTIFY)
            notifyParent(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        if (wParam == 0) {
            // A button disabled in mid-press forgets the press, so the release that follows does
            // not click.
            s->pushed = s->tracking = s->spaceDown = false;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        // The default handling stores the new text, so it has to run before the repaint is
        // requested.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0) {
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_GETDLGCODE:
        return dialogCode(hwnd);
    case BM_GETCHECK:
        return static_cast<LRESULT>(s->check);
    case BM_SETCHECK: {
        if (isPushButton(hwnd)) {
            return 0; // push buttons keep no check state
        }
        // Values above 2 count as checked, so 5 is stored as 1.
        UINT want =
            static_cast<UINT>(wParam) > BST_INDETERMINATE ? BST_CHECKED : static_cast<UINT>(wParam);
        if (s->check != want) {
            s->check = want;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case BM_GETSTATE:
        // Packs everything into one number: checked, pressed and focused gives 1 + 4 + 8 = 13.
        return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) |
                                    (s->focus ? BST_FOCUS : 0));
    case BM_SETSTATE:
        setPushed(hwnd, *s, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // Only the type bits are replaced; visibility, tab stop and the other style bits keep
        // their values.
        DWORD style =
            (windowStyle(hwnd) & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (LOWORD(lParam) != 0) {
            repaintNow(hwnd);
        }
        return 0;
    }
    case BM_CLICK:
        // Goes straight to click, without the pressed look or a change of focus.
        if (IsWindowEnabled(hwnd)) {
            click(hwnd);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void registerButtonClass() {
    // CS_DBLCLKS turns the second of two quick presses into WM_LBUTTONDBLCLK, which buttonProc
    // treats like a normal press, so fast clicking loses none.
    registerControlClass("Button", buttonProc, IDC_ARROW, CS_DBLCLKS);
}

} // namespace platform
