// The default answers to window messages: the non-client area, texts, painting defaults, the
// system commands, cursors and activation by click.
#include "controls/scrollbar.h"
#include "frame/nonclient.h"
#include "menus/menubar_hook.h"
#include "wm.h"

#include "win/gdi.h"
#include "win/resources.h"

#include <algorithm>
#include <cstring>

namespace platform::wm {
namespace {

HBRUSH realBrush(HBRUSH b) {
    auto v = reinterpret_cast<std::uintptr_t>(b);
    // (HBRUSH)(COLOR_xxx + 1) names a system colour.
    if (v >= 1 && v <= 25)
        return GetSysColorBrush(static_cast<int>(v - 1));
    return b;
}

LRESULT onEraseBackground(Window* w, HDC dc) {
    HBRUSH brush = w->cls ? realBrush(w->cls->background) : nullptr;
    if (!brush || !dc)
        return 0;
    RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    FillRect(dc, &r, brush);
    return 1;
}

LRESULT onSetCursor(Window* w, HWND hwnd, LPARAM lParam) {
    int hit = static_cast<short>(LOWORD(lParam));
    // A parent may decide for its children first.
    if ((w->style & WS_CHILD) && w->parent && !isDesktop(w->parent))
        if (send(w->parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), lParam))
            return TRUE;
    switch (hit) {
    case HTCLIENT:
        if (w->cls && w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return FALSE;
    case HTLEFT:
    case HTRIGHT:
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    case HTTOP:
    case HTBOTTOM:
        SetCursor(LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX:
        SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
        return TRUE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        SetCursor(LoadCursor(nullptr, IDC_SIZENESW));
        return TRUE;
    default:
        setArrowCursor();
        return TRUE;
    }
}

HWND topLevelHandle(Window* w) {
    Window* t = isTopLevel(w) ? w : topLevelOf(w);
    return t ? t->hwnd : w->hwnd;
}

void onNcLButtonDown(HWND hwnd, int hit, POINT sp) {
    Window* w = findLive(hwnd);
    if (!w)
        return;
    switch (hit) {
    case HTCAPTION:
        if (!(w->style & WS_MAXIMIZE))
            send(w, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, MAKELPARAM(sp.x, sp.y));
        break;
    case HTSYSMENU:
        if (menuHooks().trackSystemMenu)
            menuHooks().trackSystemMenu(hwnd, sp);
        break;
    case HTMENU:
        if (menuHooks().trackBar)
            menuHooks().trackBar(hwnd, sp);
        break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
        trackCaptionBox(hwnd, hit);
        break;
    case HTVSCROLL:
        trackScrollBar(hwnd, SB_VERT, sp);
        break;
    case HTHSCROLL:
        trackScrollBar(hwnd, SB_HORZ, sp);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX:
        send(w, WM_SYSCOMMAND, SC_SIZE + (hit == HTGROWBOX ? 8 : hit - HTLEFT + 1),
             MAKELPARAM(sp.x, sp.y));
        break;
    default:
        break;
    }
}

void onNcLButtonDblClk(HWND hwnd, int hit, POINT sp) {
    Window* w = findLive(hwnd);
    if (!w)
        return;
    switch (hit) {
    case HTCAPTION:
        if (w->style & WS_MINIMIZE)
            send(w, WM_SYSCOMMAND, SC_RESTORE, MAKELPARAM(sp.x, sp.y));
        else if (w->style & WS_MAXIMIZEBOX)
            send(w, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE,
                 MAKELPARAM(sp.x, sp.y));
        break;
    case HTSYSMENU:
        if (closeAllowed(w))
            send(w, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(sp.x, sp.y));
        break;
    case HTVSCROLL:
    case HTHSCROLL:
        onNcLButtonDown(hwnd, hit, sp);
        break;
    default:
        break;
    }
}

LRESULT onSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    POINT sp{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (wParam & 0xFFF0) {
    case SC_CLOSE:
        if (closeAllowed(w))
            send(w, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case SC_MOVE:
        trackMove(hwnd, sp);
        break;
    case SC_SIZE: {
        int code = static_cast<int>(wParam & 0x000F);
        int hit = code == 8 ? HTBOTTOMRIGHT : code ? HTLEFT + code - 1 : HTBOTTOMRIGHT;
        trackSize(hwnd, hit, sp);
        break;
    }
    case SC_KEYMENU:
        if (static_cast<int>(lParam) == ' ' && menuHooks().trackSystemMenu) {
            RECT wr = windowScreenRect(w);
            menuHooks().trackSystemMenu(hwnd, {wr.left, wr.top});
        } else if (menuHooks().keyboardMenu) {
            menuHooks().keyboardMenu(hwnd, static_cast<int>(lParam));
        }
        break;
    case SC_MOUSEMENU:
        if (menuHooks().trackBar)
            menuHooks().trackBar(hwnd, sp);
        break;
    case SC_VSCROLL:
        trackScrollBar(hwnd, SB_VERT, sp);
        break;
    case SC_HSCROLL:
        trackScrollBar(hwnd, SB_HORZ, sp);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT onSysKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
    auto& s = state();
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    bool alt = (lParam >> 29) & 1;
    if (vk == VK_MENU) {
        if (!((lParam >> 30) & 1))
            s.altAlone = true;
        return 0;
    }
    s.altAlone = false;
    if (vk == VK_F4 && alt) {
        HWND top = topLevelHandle(w);
        if (Window* t = findLive(top))
            send(t, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    if (vk == VK_F10 && !alt) {
        send(findLive(topLevelHandle(w)), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    return 0;
}

LRESULT onSysKeyUp(HWND hwnd, WPARAM vk) {
    auto& s = state();
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    if (vk == VK_MENU && s.altAlone) {
        s.altAlone = false;
        send(findLive(topLevelHandle(w)), WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
    return 0;
}

LRESULT onSysChar(HWND hwnd, WPARAM ch, LPARAM lParam) {
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    state().altAlone = false;
    if (!((lParam >> 29) & 1))
        return 0;
    HWND top = topLevelHandle(w);
    if (ch == ' ' && (w->style & WS_CHILD))
        return 0;
    send(findLive(ch == ' ' ? hwnd : top), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
    return 0;
}

LRESULT onGetText(Window* w, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    std::size_t n = std::min<std::size_t>(w->text.size(), size - 1);
    std::memcpy(out, w->text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT onSetText(Window* w, LPARAM text) {
    const char* t = reinterpret_cast<const char*>(text);
    w->text = t ? t : "";
    if (!(w->style & WS_CHILD) && (w->style & WS_CAPTION) == WS_CAPTION)
        drawFrame(w);
    return TRUE;
}

// An owned window hides as its owner is minimised and shows as it comes back; a plain
// WM_SHOWWINDOW only tells of a change already under way.
LRESULT onShowWindow(Window* w, bool show, int status) {
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    const bool visible = (w->style & WS_VISIBLE) != 0;
    if (status == SW_PARENTCLOSING && !show && visible)
        SetWindowPos(w->hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | keep);
    else if (status == SW_PARENTOPENING && show && !visible)
        SetWindowPos(w->hwnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | keep);
    return 0;
}

LRESULT onWindowPosChanged(Window* w, const WINDOWPOS* wp) {
    if (!wp)
        return 0;
    HWND h = w->hwnd;
    if (!(wp->flags & SWP_NOMOVE))
        send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
    if (!(w = findLive(h)))
        return 0;
    if (!(wp->flags & SWP_NOSIZE)) {
        int code = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                   : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                              : SIZE_RESTORED;
        int cw = w->client.right - w->client.left;
        int ch = w->client.bottom - w->client.top;
        if (code == SIZE_MINIMIZED)
            cw = ch = 0;
        send(w, WM_SIZE, static_cast<WPARAM>(code), MAKELPARAM(cw, ch));
    }
    return 0;
}

} // namespace
} // namespace platform::wm

using namespace platform;
using namespace platform::wm;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        if (!p)
            return 0;
        RECT wr = p->rgrc[0];
        NcLayout l = ncLayoutFor(w, w->style, w->exStyle, wr.right - wr.left, wr.bottom - wr.top);
        p->rgrc[0] = rectOffset(l.client, wr.left, wr.top);
        return 0;
    }
    case WM_NCHITTEST:
        return ncHitTest(w, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        drawFrame(w);
        return 0;
    case WM_NCACTIVATE:
        w->activeLook = wParam != 0;
        w->flashed = false;
        drawActivation(w);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE))
            SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        if ((w->style & WS_CHILD) && w->parent && !isDesktop(w->parent)) {
            LRESULT r = send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR:
        return onSetCursor(w, hwnd, lParam);
    case WM_NCLBUTTONDOWN:
        onNcLButtonDown(hwnd, static_cast<int>(wParam),
                        {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_NCLBUTTONDBLCLK:
        onNcLButtonDblClk(hwnd, static_cast<int>(wParam),
                          {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SYSCOMMAND:
        return onSysCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        return onSysKeyDown(hwnd, wParam, lParam);
    case WM_SYSKEYUP:
        return onSysKeyUp(hwnd, wParam);
    case WM_SYSCHAR:
        return onSysChar(hwnd, wParam, lParam);
    case WM_KEYDOWN:
        state().altAlone = false;
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_GETTEXT:
        return onGetText(w, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETTEXT:
        return onSetText(w, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
        return onEraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_WINDOWPOSCHANGED:
        return onWindowPosChanged(w, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_SHOWWINDOW:
        return onShowWindow(w, wParam != FALSE, static_cast<int>(lParam));
    case WM_CANCELMODE:
        if (state().capture == hwnd)
            ReleaseCapture();
        return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(w->cls ? w->cls->icon : nullptr);
    case WM_CTLCOLOR:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        auto dc = reinterpret_cast<HDC>(wParam);
        WORD type =
            msg == WM_CTLCOLOR ? HIWORD(lParam) : static_cast<WORD>(msg - WM_CTLCOLORMSGBOX);
        bool windowColours = type == CTLCOLOR_EDIT || type == CTLCOLOR_LISTBOX;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(windowColours ? COLOR_WINDOW : COLOR_BTNFACE));
        if (type == CTLCOLOR_SCROLLBAR)
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
        return reinterpret_cast<LRESULT>(
            GetSysColorBrush(windowColours ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    default:
        return 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    return proc(hwnd, msg, wParam, lParam);
}
