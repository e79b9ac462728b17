// The "Static" class: labels, icons and rectangles.
#include "controls/control_common.h"
#include "controls/controls.h"

namespace platform {

namespace {

// Implements the "Static" control, which paints a rectangle, an icon or a text according to the
// type bits of its style. Each window's font and icon sit in a table keyed by its handle, filled
// at WM_NCCREATE and emptied at WM_NCDESTROY. staticProc looks the entry up for each message and
// passes it to onPaint, while changes of text, font, icon or enabled state just invalidate the
// window.
struct StaticState {
    HFONT font = nullptr;
    HICON icon = nullptr;
};

// Being local to the function, the table is built on first use and then shared by the whole class.
ControlTable<StaticState>& statics() {
    static ControlTable<StaticState> table;
    return table;
}

UINT textFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        format |= DT_SINGLELINE;
        break;
    // Without DT_SINGLELINE, line breaks in the text still start new lines; only wrapping at words
    // is off.
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        format |= DT_WORDBREAK;
        break;
    }
    if ((style & SS_NOPREFIX) != 0) {
        format |= DT_NOPREFIX;
    }
    return format;
}

void paintRectangle(HDC dc, const RECT& r, DWORD type) {
    switch (type) {
    case SS_BLACKRECT:
        fillSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYRECT:
        fillSolid(dc, r, GetSysColor(COLOR_BTNSHADOW));
        break;
    case SS_WHITERECT:
        fillSolid(dc, r, GetSysColor(COLOR_WINDOW));
        break;
    case SS_BLACKFRAME:
        frameSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYFRAME:
        frameSolid(dc, r, GetSysColor(COLOR_BTNSHADOW));
        break;
    case SS_WHITEFRAME:
        frameSolid(dc, r, GetSysColor(COLOR_WINDOW));
        break;
    default:
        break;
    }
}

void onPaint(HWND hwnd, StaticState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) {
        return;
    }
    RECT r;
    GetClientRect(hwnd, &r);
    DWORD style = windowStyle(hwnd);
    DWORD type = style & SS_TYPEMASK;
    // The range test relies on the rectangle and frame styles having consecutive values. These
    // types use system colours alone, so they are done before the parent is asked for its colours.
    if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) {
        paintRectangle(dc, r, type);
        EndPaint(hwnd, &ps);
        return;
    }
    HBRUSH brush = controlColors(hwnd, dc, CTLCOLOR_STATIC);
    FillRect(dc, &r, brush);
    if (type == SS_ICON) {
        if (s.icon != nullptr) {
            DrawIcon(dc, 0, 0, s.icon);
        }
        EndPaint(hwnd, &ps);
        return;
    }
    // A disabled label shows in the grey-text system colour, whatever its parent chose.
    if (!IsWindowEnabled(hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    HGDIOBJ old = SelectObject(dc, controlFont(s.font));
    drawText(dc, windowText(hwnd), r, textFormat(style));
    // The font must be out of the DC again before EndPaint gives the DC back.
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

LRESULT staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Null until WM_NCCREATE has made the entry and again after WM_NCDESTROY, hence the checks in
    // the cases below.
    StaticState* s = statics().find(hwnd);
    switch (msg) {
    case WM_NCCREATE:
        statics().create(hwnd);
        break;
    case WM_NCDESTROY:
        statics().erase(hwnd);
        break;
    case WM_PAINT:
        if (s != nullptr) {
            onPaint(hwnd, *s);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1; // the paint fills the whole client area
    case WM_SETTEXT: {
        // The default handler stores the new text first, so the repaint asked for next shows it.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        if (s != nullptr) {
            s->font = reinterpret_cast<HFONT>(wParam);
            // The low word of lParam is the caller's redraw flag.
            if (LOWORD(lParam) != 0) {
                InvalidateRect(hwnd, nullptr, TRUE);
            }
        }
        return 0;
    case WM_GETFONT:
        return s != nullptr ? reinterpret_cast<LRESULT>(s->font) : 0;
    case STM_SETICON: {
        if (s == nullptr) {
            return 0;
        }
        HICON old = s->icon;
        s->icon = reinterpret_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        // The previous icon goes back to the caller; the control does not destroy icons, so they
        // stay the caller's to free.
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
        return s != nullptr ? reinterpret_cast<LRESULT>(s->icon) : 0;
    case WM_NCHITTEST:
        // Lets mouse input pass to the window underneath, so a label does not swallow clicks.
        return HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void registerStaticClass() {
    registerControlClass("Static", staticProc, IDC_ARROW, 0);
}

} // namespace platform
