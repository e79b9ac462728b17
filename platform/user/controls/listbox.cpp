// The "listbox" class: a list of texts with single, multiple or extended selection, a caret,
// the vertical scroll bar, keyboard and mouse.
#include "controls/listbox.h"
#include "controls/control_common.h"
#include "controls/controls.h"
#include "controls/dir_list.h"
#include "controls/list_model.h"
#include "controls/scrollbar.h"

#include <algorithm>

namespace platform {

namespace {

struct ListBoxState {
    ListModel model;
    HFONT font = nullptr;
    int itemHeight = 0;
    bool focus = false;
    bool tracking = false;
    bool scrollBar = false; // made with WS_VSCROLL: the bar comes and goes with the need
    HWND notifyTo = nullptr;
    // The lines a page holds for the client height and line height it was worked out for.
    struct Page {
        int height = -1, line = 0, lines = 1;
    } page;
};

ControlTable<ListBoxState>& listboxes() {
    static ControlTable<ListBoxState> table;
    return table;
}

SelectionMode modeOf(DWORD style) {
    if ((style & LBS_EXTENDEDSEL) != 0) {
        return SelectionMode::Extended;
    }
    return (style & LBS_MULTIPLESEL) != 0 ? SelectionMode::Multiple : SelectionMode::Single;
}

int itemHeight(HWND hwnd, ListBoxState& s) {
    if (s.itemHeight == 0) {
        ControlDC dc(hwnd, s.font);
        s.itemHeight = std::max(1, dc.lineHeight());
    }
    return s.itemHeight;
}

// Asked once per added line; worked out again only when a height changes.
int pageSize(HWND hwnd, ListBoxState& s) {
    RECT r;
    GetClientRect(hwnd, &r);
    int height = r.bottom - r.top, line = itemHeight(hwnd, s);
    if (height != s.page.height || line != s.page.line) {
        s.page = {height, line, std::max(1, height / line)};
    }
    return s.page.lines;
}

// What the bar shows of the list: the whole list as the range, a page as the thumb.
SCROLLINFO barInfo(HWND hwnd, ListBoxState& s) {
    // The thumb is as long as the page is against the whole list, as in Windows 95.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, s.model.count() - 1);
    info.nPage = static_cast<UINT>(pageSize(hwnd, s));
    info.nPos = s.model.top();
    return info;
}

void updateScrollBar(HWND hwnd, ListBoxState& s) {
    // An empty range takes the style bit away, so the wish is kept apart from it.
    if (!s.scrollBar) {
        return;
    }
    int page = pageSize(hwnd, s);
    bool needed = s.model.count() > page;
    if (needed != hasStyle(hwnd, WS_VSCROLL)) {
        ShowScrollBar(hwnd, SB_VERT, needed ? TRUE : FALSE);
    }
    SCROLLINFO info = barInfo(hwnd, s);
    SCROLLINFO was{};
    was.cbSize = sizeof was;
    was.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(hwnd, SB_VERT, &was);
    if (was.nMin == info.nMin && was.nMax == info.nMax && was.nPage == info.nPage &&
        was.nPos == info.nPos) {
        return;
    }
    // The bar is drawn with the next paint of the frame, not once per added line. Only the
    // frame is marked: the lines shown are the caller's business.
    SetScrollInfo(hwnd, SB_VERT, &info, FALSE);
    RECT none{};
    RedrawWindow(hwnd, &none, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

// The bar of a list whose lines were added since it was last set (see updateScrollBarSoon).
void settleScrollBar(HWND hwnd) {
    ListBoxState* s = listboxes().find(hwnd);
    if (s == nullptr) {
        return;
    }
    SCROLLINFO info = barInfo(hwnd, *s);
    SetScrollInfo(hwnd, SB_VERT, &info, FALSE);
}

// An added line changes the range; the bar itself comes or goes at once, but while the frame
// waits for its paint anyway the range is set only when the bar is next drawn or asked for,
// not once per line of a list being filled.
void updateScrollBarSoon(HWND hwnd, ListBoxState& s, int page) {
    if (!s.scrollBar) {
        return;
    }
    if ((s.model.count() > page) != hasStyle(hwnd, WS_VSCROLL)) {
        updateScrollBar(hwnd, s);
        return;
    }
    wm::settleScrollBarsLater(hwnd, settleScrollBar);
}

void notify(HWND hwnd, ListBoxState& s, WORD code) {
    if (!hasStyle(hwnd, LBS_NOTIFY) && s.notifyTo == nullptr) {
        return;
    }
    if (s.notifyTo != nullptr) {
        SendMessage(s.notifyTo, WM_COMMAND, MAKE_COMMAND_WPARAM(GetDlgCtrlID(hwnd), code),
                    MAKE_CONTROL_LPARAM(hwnd, code));
        return;
    }
    notifyParent(hwnd, code);
}

// Unless told otherwise a list box shows only whole lines: its height is cut down to them.
void fitWholeLines(HWND hwnd, ListBoxState& s) {
    if (hasStyle(hwnd, LBS_NOINTEGRALHEIGHT) || s.notifyTo != nullptr) {
        return;
    }
    RECT client, window;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    int h = itemHeight(hwnd, s);
    int spare = client.bottom % h;
    if (spare != 0 && client.bottom > h) {
        SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left,
                     window.bottom - window.top - spare,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void refresh(HWND hwnd, ListBoxState& s) {
    updateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// An item added below the shown lines changes none of them, only the scroll bar.
void refreshAfterAdding(HWND hwnd, ListBoxState& s, int at) {
    int page = pageSize(hwnd, s);
    bool shown = at < s.model.top() + page;
    updateScrollBarSoon(hwnd, s, page);
    if (shown) {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void onPaint(HWND hwnd, ListBoxState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) {
        return;
    }
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = controlColors(hwnd, dc, CTLCOLOR_LISTBOX);
    COLORREF text = GetTextColor(dc);
    FillRect(dc, &r, brush);
    HGDIOBJ old = SelectObject(dc, controlFont(s.font));
    int h = itemHeight(hwnd, s);
    bool enabled = IsWindowEnabled(hwnd);
    SetBkMode(dc, TRANSPARENT);
    // Before anything is chosen the focus shows on the first line, where the keys start.
    const int focusLine = s.model.caret() != ListModel::npos ? s.model.caret() : 0;
    for (int i = s.model.top(), y = 0; i < s.model.count() && y < r.bottom; ++i, y += h) {
        RECT item{r.left, y, r.right, y + h};
        if (ps.rcPaint.bottom <= item.top || ps.rcPaint.top >= item.bottom) {
            continue;
        }
        bool selected = s.model.selected(i);
        if (selected) {
            fillSolid(dc, item, GetSysColor(COLOR_HIGHLIGHT));
        }
        SetTextColor(dc, !enabled   ? GetSysColor(COLOR_GRAYTEXT)
                         : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                    : text);
        const auto& t = s.model.text(i);
        RECT clip = item;
        ExtTextOut(dc, item.left + 2, y, ETO_CLIPPED, &clip, t.data(), static_cast<UINT>(t.size()),
                   nullptr);
        if (s.focus && i == focusLine) {
            DrawFocusRect(dc, &item);
        }
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

int indexAt(HWND hwnd, ListBoxState& s, int y) {
    return s.model.top() + (y < 0 ? -1 - (-y - 1) / itemHeight(hwnd, s) : y / itemHeight(hwnd, s));
}

void afterInput(HWND hwnd, ListBoxState& s, bool selChanged) {
    s.model.ensureVisible(s.model.caret(), pageSize(hwnd, s));
    refresh(hwnd, s);
    UpdateWindow(hwnd);
    if (selChanged) {
        notify(hwnd, s, LBN_SELCHANGE);
    }
}

void onLButtonDown(HWND hwnd, ListBoxState& s, WPARAM keys, LPARAM lParam) {
    // A drop-down list leaves the focus with its combo box.
    if (!s.focus && s.notifyTo == nullptr) {
        SetFocus(hwnd);
    }
    if (s.notifyTo != nullptr) {
        RECT r;
        GetClientRect(hwnd, &r);
        if (PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == 0) {
            notify(hwnd, s, LBNP_PRESSEDOUTSIDE);
            return;
        }
    }
    int index = indexAt(hwnd, s, GET_Y_LPARAM(lParam));
    if (!s.model.valid(index)) {
        return;
    }
    s.tracking = true;
    SetCapture(hwnd);
    bool changed = s.model.mouseDown(index, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
    afterInput(hwnd, s, changed);
}

void onMouseMove(HWND hwnd, ListBoxState& s, LPARAM lParam) {
    if (!s.tracking || s.model.count() == 0) {
        return;
    }
    int y = GET_Y_LPARAM(lParam);
    int page = pageSize(hwnd, s);
    // Dragging past an edge scrolls one line per move.
    int index = indexAt(hwnd, s, y);
    index = std::clamp(index, 0, s.model.count() - 1);
    if (index < s.model.top()) {
        s.model.setTop(s.model.top() - 1, page);
        index = s.model.top();
    } else if (index >= s.model.top() + page) {
        s.model.setTop(s.model.top() + 1, page);
        index = std::min(s.model.count() - 1, s.model.top() + page - 1);
    }
    bool changed = s.model.mouseDrag(index);
    afterInput(hwnd, s, changed);
}

void onLButtonUp(HWND hwnd, ListBoxState& s) {
    if (!s.tracking) {
        if (s.notifyTo != nullptr) {
            notify(hwnd, s, LBNP_RELEASED);
        }
        return;
    }
    s.tracking = false;
    if (s.notifyTo != nullptr) {
        notify(hwnd, s, LBNP_CHOSEN); // the combo box closes the list and frees the mouse
    } else if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
}

// A press whose list loses the focus before the release (a box opened on the press) ends
// there as a release would: the mouse is let go and the selection it left is told.
void endTracking(HWND hwnd, ListBoxState& s) {
    if (!s.tracking) {
        return;
    }
    s.tracking = false;
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
    notify(hwnd, s, LBN_SELCHANGE);
}

bool onKeyDown(HWND hwnd, ListBoxState& s, WPARAM vk) {
    ListKey key;
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        key = ListKey::Up;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        key = ListKey::Down;
        break;
    case VK_PRIOR:
        key = ListKey::PageUp;
        break;
    case VK_NEXT:
        key = ListKey::PageDown;
        break;
    case VK_HOME:
        key = ListKey::Home;
        break;
    case VK_END:
        key = ListKey::End;
        break;
    case VK_SPACE:
        key = ListKey::Space;
        break;
    default:
        return false;
    }
    bool changed = s.model.key(key, keyHeld(VK_SHIFT), keyHeld(VK_CONTROL), pageSize(hwnd, s));
    afterInput(hwnd, s, changed);
    return true;
}

void onVScroll(HWND hwnd, ListBoxState& s, WPARAM wParam) {
    int page = pageSize(hwnd, s);
    int top = s.model.top();
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP:
        top -= std::max(1, page - 1);
        break;
    case SB_PAGEDOWN:
        top += std::max(1, page - 1);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = HIWORD(wParam);
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = s.model.count();
        break;
    default:
        return;
    }
    s.model.setTop(top, page);
    refresh(hwnd, s);
}

LRESULT getText(const ListBoxState& s, WPARAM index, LPARAM buffer) {
    int i = static_cast<int>(index);
    if (!s.model.valid(i)) {
        return LB_ERR;
    }
    const auto& t = s.model.text(i);
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr) {
        return LB_ERR;
    }
    // As in Windows the buffer must hold the whole text and its NUL (LB_GETTEXTLEN + 1).
    std::copy(t.begin(), t.end(), out);
    out[t.size()] = '\0';
    return static_cast<LRESULT>(t.size());
}

LRESULT onListMessage(HWND hwnd, ListBoxState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    int index = static_cast<int>(static_cast<LONG>(wParam));
    ListModel& m = s.model;
    switch (msg) {
    case LB_ADDSTRING: {
        int at = m.add(textParam(lParam));
        refreshAfterAdding(hwnd, s, at);
        return at;
    }
    case LB_INSERTSTRING: {
        int at = m.insert(index, textParam(lParam));
        if (at == ListModel::npos) {
            return LB_ERR;
        }
        refresh(hwnd, s);
        return at;
    }
    case LB_DELETESTRING:
        if (!m.remove(index)) {
            return LB_ERR;
        }
        refresh(hwnd, s);
        return m.count();
    case LB_RESETCONTENT:
        m.reset();
        refresh(hwnd, s);
        return 0;
    case LB_GETCOUNT:
        return m.count();
    case LB_GETCURSEL: {
        int current = m.current();
        return current == ListModel::npos ? LB_ERR : current;
    }
    case LB_SETCURSEL: {
        if (m.mode() != SelectionMode::Single) {
            return LB_ERR;
        }
        bool ok = m.setCurrent(index);
        if (ok) {
            m.ensureVisible(index, pageSize(hwnd, s));
        }
        refresh(hwnd, s);
        return ok ? index : LB_ERR;
    }
    case LB_GETSEL:
        return m.valid(index) ? (m.selected(index) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        int which = static_cast<int>(static_cast<LONG>(lParam));
        if (!m.setSelected(which, wParam != 0)) {
            return LB_ERR;
        }
        refresh(hwnd, s);
        return 0;
    }
    case LB_SELITEMRANGE:
        if (!m.selectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0)) {
            return LB_ERR;
        }
        refresh(hwnd, s);
        return 0;
    case LB_GETSELCOUNT:
        return m.mode() == SelectionMode::Single ? LB_ERR : m.selectedCount();
    case LB_GETSELITEMS: {
        if (m.mode() == SelectionMode::Single) {
            return LB_ERR;
        }
        auto items = m.selectedItems();
        auto* out = reinterpret_cast<int*>(lParam);
        int n = std::min(static_cast<int>(wParam), static_cast<int>(items.size()));
        for (int i = 0; out != nullptr && i < n; ++i) {
            out[i] = items[i];
        }
        return out != nullptr ? n : LB_ERR;
    }
    case LB_GETCARETINDEX:
        return m.caret() == ListModel::npos ? 0 : m.caret();
    case LB_SETCARETINDEX:
        if (!m.setCaret(index)) {
            return LB_ERR;
        }
        m.ensureVisible(index, pageSize(hwnd, s));
        refresh(hwnd, s);
        return 0;
    case LB_GETANCHORINDEX:
        return m.anchor();
    case LB_SETANCHORINDEX:
        if (!m.valid(index)) {
            return LB_ERR;
        }
        m.setAnchor(index);
        return 0;
    case LB_GETTEXT:
        return getText(s, wParam, lParam);
    case LB_GETTEXTLEN:
        return m.valid(index) ? static_cast<LRESULT>(m.text(index).size()) : LB_ERR;
    case LB_GETTOPINDEX:
        return m.top();
    case LB_SETTOPINDEX:
        if (!m.valid(index) && !(index == 0 && m.count() == 0)) {
            return LB_ERR;
        }
        m.setTop(index, pageSize(hwnd, s));
        refresh(hwnd, s);
        return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        int found = m.find(textParam(lParam), index, msg == LB_FINDSTRINGEXACT);
        return found == ListModel::npos ? LB_ERR : found;
    }
    case LB_SELECTSTRING: {
        int found = m.find(textParam(lParam), index, false);
        if (found == ListModel::npos || m.mode() != SelectionMode::Single) {
            return LB_ERR;
        }
        m.setCurrent(found);
        m.ensureVisible(found, pageSize(hwnd, s));
        refresh(hwnd, s);
        return found;
    }
    case LB_GETITEMDATA:
        return m.valid(index) ? static_cast<LRESULT>(m.data(index)) : LB_ERR;
    case LB_SETITEMDATA:
        if (!m.valid(index)) {
            return LB_ERR;
        }
        m.setData(index, static_cast<std::uintptr_t>(lParam));
        return TRUE;
    case LB_DIR: {
        auto items = directoryItems(static_cast<UINT>(wParam), textParam(lParam));
        if (!items) {
            return LB_ERR;
        }
        int last = LB_ERR;
        for (const auto& item : *items) {
            last = m.add(item);
        }
        refresh(hwnd, s);
        return last;
    }
    case LB_GETITEMHEIGHT:
        return itemHeight(hwnd, s);
    case LB_SETITEMHEIGHT: {
        int h = static_cast<int>(static_cast<LONG>(lParam));
        if (h <= 0 || h > 255) {
            return LB_ERR;
        }
        s.itemHeight = h;
        fitWholeLines(hwnd, s);
        refresh(hwnd, s);
        return LB_OKAY;
    }
    case LB_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!m.valid(index) || out == nullptr) {
            return LB_ERR;
        }
        RECT r;
        GetClientRect(hwnd, &r);
        int y = (index - m.top()) * itemHeight(hwnd, s);
        *out = RECT{r.left, y, r.right, y + itemHeight(hwnd, s)};
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListBoxState* s = listboxes().find(hwnd);
    if (s == nullptr) {
        if (msg == WM_NCCREATE) {
            auto& created = listboxes().create(hwnd);
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            DWORD style = cs != nullptr ? static_cast<DWORD>(cs->style) : 0;
            created.model = ListModel(modeOf(style), (style & LBS_SORT) != 0);
            created.scrollBar = (style & WS_VSCROLL) != 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_NCDESTROY:
        listboxes().erase(hwnd);
        break;
    case WM_CREATE:
        fitWholeLines(hwnd, *s);
        break;
    case WM_PAINT:
        onPaint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        refresh(hwnd, *s);
        return 0;
    case WM_SETFOCUS:
        s->focus = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, *s, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focus = false;
        endTracking(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        notify(hwnd, *s, LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        onLButtonDown(hwnd, *s, wParam, lParam);
        return 0;
    case WM_MOUSEACTIVATE:
        // A drop-down list never takes the activation (and so the focus) from its combo box.
        if (s->notifyTo != nullptr) {
            return MA_NOACTIVATE;
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (s->notifyTo != nullptr) {
            onLButtonDown(hwnd, *s, wParam, lParam);
            return 0;
        }
        if (s->model.valid(indexAt(hwnd, *s, GET_Y_LPARAM(lParam)))) {
            notify(hwnd, *s, LBN_DBLCLK);
        }
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(hwnd, *s, lParam);
        return 0;
    case WM_LBUTTONUP:
        onLButtonUp(hwnd, *s);
        return 0;
    case WM_KEYDOWN:
        if (!onKeyDown(hwnd, *s, wParam)) {
            break;
        }
        return 0;
    case WM_CHAR:
        if (wParam > 32 && wParam < 256) {
            afterInput(hwnd, *s, s->model.typeChar(static_cast<char>(wParam)));
        }
        return 0;
    case WM_VSCROLL:
        onVScroll(hwnd, *s, wParam);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        s->itemHeight = 0;
        fitWholeLines(hwnd, *s);
        refresh(hwnd, *s);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case LBP_SETNOTIFY:
        s->notifyTo = reinterpret_cast<HWND>(wParam);
        return 0;
    case LBP_MODEL:
        return reinterpret_cast<LRESULT>(&s->model);
    default:
        if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) {
            return onListMessage(hwnd, *s, msg, wParam, lParam);
        }
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void registerListBoxClass() {
    registerControlClass("listbox", listBoxProc, IDC_ARROW, CS_DBLCLKS);
}

} // namespace platform
