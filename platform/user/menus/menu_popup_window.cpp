/*
 * Provides the window that displays one open pop-up menu. The window keeps only a pointer to the
 * caller's PopupView, and each paint looks the menu up again by its handle, so changed items show
 * on the next repaint. WM_PAINT and repaintPopupWindow share the same paint helper.
 */
#include "menus/menu_popup_window.h"

#include "menus/menu_paint.h"

#include "win/user.h"

namespace platform::menus {
namespace {

constexpr const char* POPUP_CLASS = "#32768";

const PopupView* viewOf(HWND window) {
    return reinterpret_cast<const PopupView*>(GetWindowLongPtr(window, GWL_USERDATA));
}

void paint(HWND window, HDC dc) {
    const PopupView* view = viewOf(window);
    // Draws nothing when no view is attached yet or the handle no longer finds a menu.
    const Menu* menu = view ? findMenu(view->menu) : nullptr;
    if (menu && view->layout)
        paintPopup(dc, *menu, *view->layout);
}

LRESULT popupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        paint(window, dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

void registerPopupClass() {
    WNDCLASS existing{};
    // The class is registered once; later pop-ups find it here.
    if (GetClassInfo(nullptr, POPUP_CLASS, &existing))
        return;
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = popupProc;
    wc.lpszClassName = POPUP_CLASS;
    RegisterClass(&wc);
}

} // namespace

HWND createPopupWindow(HWND owner, const RECT& screen, const PopupView* view) {
    registerPopupClass();
    HWND window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, POPUP_CLASS, "", WS_POPUP,
                                 screen.left, screen.top, screen.right - screen.left,
                                 screen.bottom - screen.top, owner, nullptr, nullptr, nullptr);
    if (!window)
        return nullptr;
    // The view must be attached before the window is shown, as UpdateWindow paints at once and
    // would find nothing to draw.
    SetWindowLongPtr(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(view));
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    return window;
}

// Paints directly, without waiting for a WM_PAINT.
void repaintPopupWindow(HWND window) {
    HDC dc = GetDC(window);
    if (!dc)
        return;
    paint(window, dc);
    ReleaseDC(window, dc);
}

} // namespace platform::menus
