// The "combobox" class with a drop-down list (CBS_DROPDOWNLIST; the other kinds behave as it
// does): a closed face with an arrow, and a list that opens below it.
#include "controls/control_common.h"
#include "controls/controls.h"
#include "controls/dir_list.h"
#include "controls/listbox.h"

#include <algorithm>

namespace platform {

namespace {

// State of one combo box, held in combos() from WM_NCCREATE to WM_NCDESTROY. The items, the
// selection and the item height live in the list window, which exists even while closed; this
// record adds how the face looks and what is needed to undo an opening.
struct ComboState {
    // Made in onCreate and destroyed in WM_DESTROY. While it is null, toList answers CB_ERR and
    // dropDown does nothing.
    HWND list = nullptr;
    HFONT font = nullptr;
    bool focus = false;
    bool dropped = false;
    // The arrow is drawn pushed; cleared by the button's release or by closeUp, whichever comes
    // first.
    bool pressed = false;
    // What closeUp puts back when the choice is cancelled; -1 means nothing was selected.
    int selectionAtOpen = -1;
    // The height the control was made or last sized with: the face and room for the open list.
    int listHeight = 0;
    int fieldHeight = 0; // CB_SETITEMHEIGHT(-1); 0 follows the list's items
};

ControlTable<ComboState>& combos() {
    static ControlTable<ComboState> table;
    return table;
}

// The CB_ERR for a missing list is negative, so callers that test for an index below 0 take it as
// no selection or no match.
LRESULT toList(const ComboState& s, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return s.list != nullptr ? SendMessage(s.list, msg, wParam, lParam) : CB_ERR;
}

int currentSelection(const ComboState& s) {
    return static_cast<int>(toList(s, LB_GETCURSEL));
}

// The selection field inside the face's edges: a little taller than a line of the list.
int fieldHeight(const ComboState& s) {
    // With items 16 pixels high and no height set, the field is 18 and faceHeight gives 24. A
    // height from CB_SETITEMHEIGHT is used as it is, without the extra 2.
    return s.fieldHeight > 0 ? s.fieldHeight : static_cast<int>(toList(s, LB_GETITEMHEIGHT)) + 2;
}

// The closed control: the field and its sunken edges.
int faceHeight(const ComboState& s) {
    return fieldHeight(s) + 6;
}

// The drop-down list combo box's window text is its selected item.
std::string selectedText(const ComboState& s) {
    int sel = currentSelection(s);
    if (sel < 0) {
        return {};
    }
    // LB_GETTEXTLEN leaves out the NUL that LB_GETTEXT writes: a text of 5 gets a buffer of 6 and
    // is cut back to 5. An error (-1) counts as 0 and gives an empty string.
    auto len = toList(s, LB_GETTEXTLEN, static_cast<WPARAM>(sel));
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, '\0');
    toList(s, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(len, 0)));
    return text;
}

// The button lies inside the sunken edge: with a client width of 100 and scroll bars 16 wide it
// spans x from 82 to 98.
RECT arrowRect(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    int w = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{r.right - 2 - w, r.top + 2, r.right - 2, r.bottom - 2};
}

void onPaint(HWND hwnd, ComboState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) {
        return;
    }
    RECT r;
    GetClientRect(hwnd, &r);
    // This also sets the DC's text colour, so it must run before the highlight or grey colour is
    // chosen further down.
    HBRUSH brush = controlColors(hwnd, dc, CTLCOLOR_EDIT);
    RECT inside = drawSunkenField(dc, r);
    FillRect(dc, &inside, brush);
    RECT arrow = arrowRect(hwnd);
    bool enabled = IsWindowEnabled(hwnd);
    drawArrowButton(dc, arrow, Glyph::ArrowDown, s.pressed, !enabled);
    RECT face{inside.left + 1, inside.top + 1, arrow.left - 1, inside.bottom - 1};
    HGDIOBJ old = SelectObject(dc, controlFont(s.font));
    SetBkMode(dc, TRANSPARENT);
    if (currentSelection(s) >= 0) {
        std::string text = selectedText(s);
        // A focused, closed face shows its item highlighted; while the list is open the face goes
        // back to plain text and loses the focus frame too.
        if (s.focus && !s.dropped) {
            fillSolid(dc, face, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else if (!enabled) {
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        }
        RECT textRect{face.left + 2, face.top, face.right, face.bottom};
        drawText(dc, text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (s.focus && !s.dropped) {
        DrawFocusRect(dc, &face);
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

// Closes the list. With accept the list's present selection stands; without it the selection from
// before the opening returns. The parent hears how the choice ended first and CBN_CLOSEUP after
// that.
void closeUp(HWND hwnd, ComboState& s, bool accept) {
    if (!s.dropped) {
        return;
    }
    // Cleared before anything is sent: if the parent's handler closes the list again or moves the
    // focus, the nested call meets the early return above.
    s.dropped = false;
    s.pressed = false;
    ShowWindow(s.list, SW_HIDE);
    // A capture held by some other window is left alone.
    if (GetCapture() == s.list || GetCapture() == hwnd) {
        ReleaseCapture();
    }
    if (!accept) {
        // Must come before repaintNow, which draws the face from the list's selection.
        toList(s, LB_SETCURSEL, static_cast<WPARAM>(s.selectionAtOpen));
    }
    repaintNow(hwnd);
    notifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    notifyParent(hwnd, CBN_CLOSEUP);
}

void dropDown(HWND hwnd, ComboState& s) {
    if (s.dropped || s.list == nullptr) {
        return;
    }
    // Sent before the list is counted and measured, so a parent can fill it in its CBN_DROPDOWN
    // handler and still get the right height.
    notifyParent(hwnd, CBN_DROPDOWN);
    RECT wr;
    GetWindowRect(hwnd, &wr);
    int count = static_cast<int>(toList(s, LB_GETCOUNT));
    int itemHeight = static_cast<int>(toList(s, LB_GETITEMHEIGHT));
    // The list is as tall as the control was made, less the face, and no taller than needed.
    int wanted = std::max(1, count) * std::max(1, itemHeight) + 2;
    int room = s.listHeight - faceHeight(s);
    // With items of 16 and a face of 24 in a control made 100 high, room is 76: 3 items want 50
    // and get it, 10 want 162 and get 76. With no room left, the height is still 18, enough for
    // one item.
    int height = std::max(itemHeight + 2, std::min(wanted, room));
    int screenH = GetSystemMetrics(SM_CYSCREEN);
    int top = wr.bottom;
    // On a screen 480 high, a face from 446 to 470 and a list of 50 would end at 520, so the list
    // goes above the face, at 396.
    if (top + height > screenH) {
        top = std::max(0, wr.top - height);
    }
    // Read after CBN_DROPDOWN, so that cancelling returns to whatever the parent selected there.
    s.selectionAtOpen = currentSelection(s);
    // SWP_NOACTIVATE keeps the focus on the combo box; if the list took it, WM_KILLFOCUS would
    // close the list again.
    SetWindowPos(s.list, HWND_TOPMOST, wr.left, top, wr.right - wr.left, height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (s.selectionAtOpen >= 0) {
        toList(s, LB_SETTOPINDEX, static_cast<WPARAM>(s.selectionAtOpen));
    }
    s.dropped = true;
    // The open list holds the mouse, so that a press anywhere else closes it.
    SetCapture(s.list);
    repaintNow(hwnd);
    UpdateWindow(s.list);
}

// Selects on behalf of the user and tells the parent, whereas CB_SETCURSEL changes the selection
// silently. Callers may pass an index out of range: Page Up from item 2 asks for -5 and lands on
// item 0.
void selectBy(HWND hwnd, ComboState& s, int index) {
    int before = currentSelection(s);
    int count = static_cast<int>(toList(s, LB_GETCOUNT));
    if (count == 0) {
        return;
    }
    index = std::clamp(index, 0, count - 1);
    // Down on the last item ends here, so the parent gets no CBN_SELCHANGE without a change.
    if (index == before) {
        return;
    }
    toList(s, LB_SETCURSEL, static_cast<WPARAM>(index));
    repaintNow(hwnd);
    notifyParent(hwnd, CBN_SELCHANGE);
    // With the list closed the choice is final at once; with it open, closeUp reports the outcome
    // later.
    if (!s.dropped) {
        notifyParent(hwnd, CBN_SELENDOK);
    }
}

// Returns whether the key was used; if not, comboProc hands it to DefWindowProc. alt is true for
// WM_SYSKEYDOWN.
bool onKeyDown(HWND hwnd, ComboState& s, WPARAM vk, bool alt) {
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (s.dropped) {
            closeUp(hwnd, s, true);
        } else {
            dropDown(hwnd, s);
        }
        return true;
    }
    if (alt) {
        return false;
    }
    int sel = currentSelection(s);
    int count = static_cast<int>(toList(s, LB_GETCOUNT));
    switch (vk) {
    case VK_RETURN:
        if (s.dropped) {
            closeUp(hwnd, s, true);
            return true;
        }
        return false;
    case VK_ESCAPE:
        if (s.dropped) {
            closeUp(hwnd, s, false);
            return true;
        }
        return false;
    case VK_UP:
    case VK_LEFT:
        // With nothing selected sel is -1: Up names the first item itself, while Down reaches it
        // through sel + 1.
        selectBy(hwnd, s, sel < 0 ? 0 : sel - 1);
        return true;
    case VK_DOWN:
    case VK_RIGHT:
        selectBy(hwnd, s, sel + 1);
        return true;
    case VK_HOME:
        selectBy(hwnd, s, 0);
        return true;
    case VK_END:
        selectBy(hwnd, s, count - 1);
        return true;
    case VK_PRIOR:
        selectBy(hwnd, s, sel - 7);
        return true;
    case VK_NEXT:
        selectBy(hwnd, s, sel + 7);
        return true;
    default:
        return false;
    }
}

// The closed control is only as tall as its face, whatever height it was given.
void fitFace(HWND hwnd, const ComboState& s) {
    int face = faceHeight(s);
    RECT wr;
    GetWindowRect(hwnd, &wr);
    // The call below comes back as WM_WINDOWPOSCHANGING with cy equal to the face, which
    // onPosChanging leaves alone, so listHeight survives.
    if (wr.bottom - wr.top != face) {
        SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, face,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// A new height (MoveWindow, SetWindowPos) is the room for the open list; the face keeps its own.
void onPosChanging(ComboState& s, WINDOWPOS& wp) {
    // Before onCreate has made the list there is no item height to measure the face with; the
    // first listHeight comes from the CREATESTRUCT instead.
    if (s.list == nullptr || (wp.flags & SWP_NOSIZE) != 0) {
        return;
    }
    int face = faceHeight(s);
    // With a face of 24, a resize to 120 stores 120 as listHeight and makes the window 24 high.
    if (wp.cy != face) {
        s.listHeight = wp.cy;
        wp.cy = face;
    }
}

// Returns the index of the last item added, or CB_ERR when the folder is not there or nothing
// matched.
LRESULT addDirectory(ComboState& s, UINT flags, std::string_view pattern) {
    auto items = directoryItems(flags, pattern);
    if (!items) {
        return CB_ERR;
    }
    LRESULT last = CB_ERR;
    for (const auto& item : *items) {
        last = toList(s, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    return last;
}

LRESULT onComboMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Marks the face for a later paint instead of painting at once, so filling the box does not
    // paint for each item, and passes the list's answer through.
    auto refresh = [&](LRESULT r) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    };
    switch (msg) {
    case CB_ADDSTRING:
        return refresh(toList(s, LB_ADDSTRING, 0, lParam));
    case CB_INSERTSTRING:
        return refresh(toList(s, LB_INSERTSTRING, wParam, lParam));
    case CB_DELETESTRING: {
        LRESULT r = toList(s, LB_DELETESTRING, wParam);
        return refresh(r);
    }
    case CB_RESETCONTENT:
        toList(s, LB_RESETCONTENT);
        return refresh(CB_OKAY);
    case CB_GETCOUNT:
        return toList(s, LB_GETCOUNT);
    case CB_GETCURSEL:
        return toList(s, LB_GETCURSEL);
    case CB_SETCURSEL: {
        LRESULT r = toList(s, LB_SETCURSEL, wParam);
        refresh(0);
        return r;
    }
    case CB_GETLBTEXT:
        if (lParam == 0) {
            return CB_ERR;
        }
        return toList(s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return toList(s, LB_GETTEXTLEN, wParam);
    case CB_FINDSTRING:
        return toList(s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return toList(s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING:
        return refresh(toList(s, LB_SELECTSTRING, wParam, lParam));
    case CB_GETITEMDATA:
        return toList(s, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
        return toList(s, LB_SETITEMDATA, wParam, lParam);
    case CB_SHOWDROPDOWN:
        if (wParam != 0) {
            dropDown(hwnd, s);
        } else {
            // Closing by message keeps the present selection, as F4 does.
            closeUp(hwnd, s, true);
        }
        return TRUE;
    case CB_GETITEMHEIGHT:
        // Index -1 asks for the selection field, any other for the items of the list.
        if (static_cast<int>(static_cast<LONG>(wParam)) == -1) {
            return fieldHeight(s);
        }
        return toList(s, LB_GETITEMHEIGHT);
    case CB_SETITEMHEIGHT: {
        int h = static_cast<int>(static_cast<LONG>(lParam));
        if (h <= 0 || h > 255) {
            return CB_ERR;
        }
        // The cut to LONG makes -1 match even when it arrives as 0xFFFFFFFF in a wider WPARAM.
        if (static_cast<int>(static_cast<LONG>(wParam)) == -1) {
            s.fieldHeight = h;
        } else if (toList(s, LB_SETITEMHEIGHT, 0, h) == LB_ERR) {
            return CB_ERR;
        }
        // Either height can change the face: the field's directly, the items' as long as no field
        // height is set.
        fitFace(hwnd, s);
        return refresh(CB_OKAY);
    }
    case CB_GETDROPPEDSTATE:
        return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (out == nullptr) {
            return CB_ERR;
        }
        // The control as it is when open: the face and the room below it for the list.
        GetWindowRect(hwnd, out);
        // A control at top 100 with a listHeight of 120 gives a bottom of 220, whether or not the
        // list is open and however tall it really gets.
        out->bottom = out->top + std::max(s.listHeight, faceHeight(s));
        return CB_OKAY;
    }
    case CB_DIR:
        return refresh(addDirectory(s, static_cast<UINT>(wParam), textParam(lParam)));
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void onCreate(HWND hwnd, ComboState& s, const CREATESTRUCT* cs) {
    // The height asked for must be noted before fitFace shrinks the window to its face.
    s.listHeight = cs != nullptr ? cs->cy : 0;
    // A popup owned by the control, not a child, so it can reach beyond the parent's edges. It is
    // made hidden, and its size of 10 by 10 lasts until dropDown sets the real one.
    s.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "listbox", "",
                            WS_POPUP | WS_BORDER | WS_VSCROLL |
                                ((windowStyle(hwnd) & CBS_SORT) != 0 ? LBS_SORT : 0),
                            0, 0, 10, 10, hwnd, nullptr, nullptr, nullptr);
    SendMessage(s.list, LBP_SETNOTIFY, reinterpret_cast<WPARAM>(hwnd), 0);
    fitFace(hwnd, s);
}

// Turns the list's reports into repaints, closing and CBN codes, so the parent deals with the
// combo box alone.
void onListNotify(HWND hwnd, ComboState& s, WORD code) {
    if (code == LBN_SELCHANGE) {
        repaintNow(hwnd);
        notifyParent(hwnd, CBN_SELCHANGE);
    } else if (code == LBNP_CHOSEN) {
        closeUp(hwnd, s, true);
    } else if (code == LBNP_PRESSEDOUTSIDE) {
        // On the face it closes as a choice of what is shown, elsewhere it cancels.
        DWORD pos = GetMessagePos();
        // The packed position is in screen coordinates, as is GetWindowRect's answer. The signed
        // macros keep points left of or above the main screen negative.
        POINT p{GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos))};
        RECT face;
        GetWindowRect(hwnd, &face);
        closeUp(hwnd, s, PtInRect(&face, p) != 0);
    } else if (code == LBNP_RELEASED && s.pressed) {
        s.pressed = false;
        repaintNow(hwnd);
    }
}

// The record is made at WM_NCCREATE, and messages before that go to DefWindowProc. The CB_
// messages are picked out by their range in the default branch.
LRESULT comboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboState* s = combos().find(hwnd);
    if (s == nullptr) {
        if (msg == WM_NCCREATE) {
            combos().create(hwnd);
            // Scroll bars and border belong to the list; the face draws its own sunken edge.
            SetWindowLong(
                hwnd, GWL_STYLE,
                static_cast<LONG_PTR>(windowStyle(hwnd) & ~(WS_VSCROLL | WS_HSCROLL | WS_BORDER)));
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_CREATE:
        onCreate(hwnd, *s, reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_DESTROY:
        if (s->list != nullptr) {
            DestroyWindow(s->list);
            // Messages can still arrive before WM_NCDESTROY; with the handle cleared, toList
            // answers CB_ERR instead of sending to a destroyed window.
            s->list = nullptr;
        }
        break;
    case WM_NCDESTROY:
        // The record is gone from here on, so the way out must not use s.
        combos().erase(hwnd);
        break;
    case WM_PAINT:
        onPaint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_COMMAND:
        if (CONTROL_FROM_LPARAM(lParam) == s->list) {
            onListNotify(hwnd, *s, HIWORD(lParam));
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!IsWindowEnabled(hwnd)) {
            return 0;
        }
        if (!s->focus) {
            SetFocus(hwnd);
        }
        if (s->dropped) {
            closeUp(hwnd, *s, true);
        } else {
            // Set before dropDown, whose repaint then shows the arrow pushed.
            s->pressed = true;
            dropDown(hwnd, *s);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->pressed) {
            s->pressed = false;
            repaintNow(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The open list moves its own selection, and its LBN_SELCHANGE reaches the parent through
        // onListNotify. The WM_KEYDOWN test leaves Alt+Up and Alt+Down to onKeyDown, which closes
        // the list.
        if (s->dropped && s->list != nullptr &&
            (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT ||
             wParam == VK_HOME || wParam == VK_END) &&
            msg == WM_KEYDOWN) {
            SendMessage(s->list, WM_KEYDOWN, wParam, lParam);
            return 0;
        }
        if (onKeyDown(hwnd, *s, wParam, msg == WM_SYSKEYDOWN)) {
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam > 32 && wParam < 256 && s->list != nullptr) {
            char c[2] = {static_cast<char>(wParam), 0};
            // LB_FINDSTRING begins after the given index and wraps round, so typing a letter again
            // steps through the items that start with it; from -1 it begins at the top.
            int from = currentSelection(*s);
            auto found =
                toList(*s, LB_FINDSTRING, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(c));
            if (found >= 0) {
                selectBy(hwnd, *s, static_cast<int>(found));
            }
        }
        return 0;
    case WM_SETFOCUS:
        s->focus = true;
        repaintNow(hwnd);
        notifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focus = false;
        // Losing the focus cancels an open list.
        closeUp(hwnd, *s, false);
        repaintNow(hwnd);
        notifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        // With the list open the control claims every key, so Enter and Escape reach onKeyDown
        // instead of the dialog's buttons.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_WINDOWPOSCHANGING:
        onPosChanging(*s, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_GETTEXT:
        return copyToBuffer(selectedText(*s), reinterpret_cast<LPSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(selectedText(*s).size());
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        // Dropping the set height lets the face follow the list's items again. The list must get
        // the font before fitFace, which asks it for the item height.
        s->fieldHeight = 0;
        toList(*s, WM_SETFONT, wParam, 0);
        fitFace(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        if (msg >= CB_ADDSTRING && msg <= CB_FINDSTRINGEXACT) {
            return onComboMessage(hwnd, *s, msg, wParam, lParam);
        }
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void registerComboBoxClass() {
    registerControlClass("combobox", comboProc, IDC_ARROW, CS_DBLCLKS);
}

} // namespace platform
