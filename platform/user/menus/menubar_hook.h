// Where the menu code plugs into the window manager: the menu bar between the caption and the
// client area, the system-menu box, and the keyboard menu (Alt, F10, Alt+letter). The window
// manager keeps each window's menu handle and asks these hooks to measure, draw and track it;
// without menus registered the bar is absent and the hooks are not called.
#pragma once

#include "win/types.h"

namespace platform {

struct MenuHooks {
    // Height of the bar showing `menu` in a window `width` pixels wide (0: no bar).
    int (*barHeight)(HWND hwnd, HMENU menu, int width) = nullptr;
    // Draws the bar into `bar` (window coordinates of a window DC).
    void (*drawBar)(HWND hwnd, HMENU menu, HDC windowDC, const RECT& bar) = nullptr;
    // The left button went down on the bar (HTMENU) at a screen point: track the menu.
    void (*trackBar)(HWND hwnd, POINT screenPoint) = nullptr;
    // WM_SYSCOMMAND SC_KEYMENU: key 0 for Alt or F10 alone, ' ' for the system menu, or the
    // mnemonic typed with Alt.
    void (*keyboardMenu)(HWND hwnd, int key) = nullptr;
    // The system-menu box was clicked (or Alt+Space): show the system menu under it.
    void (*trackSystemMenu)(HWND hwnd, POINT screenPoint) = nullptr;
    // A class menu name (WNDCLASS lpszMenuName) to load for a new top-level window.
    HMENU (*loadMenu)(HINSTANCE instance, LPCSTR name) = nullptr;
    // The window goes away: its menu bar is destroyed with it, as Windows does.
    void (*windowDestroyed)(HWND hwnd, HMENU menu) = nullptr;
    // SC_CLOSE is greyed in the window's system menu (EnableMenuItem): its close box is then
    // drawn disabled and neither it nor Alt+F4 closes the window.
    bool (*closeGreyed)(HWND hwnd) = nullptr;
};

void setMenuHooks(const MenuHooks& hooks);
const MenuHooks& menuHooks();

// Installs the menu hooks; defined by the menu code and called once by userStartup.
void installMenuHooks();

// The menu bar of a top-level window. Setting it recomputes the frame (SWP_FRAMECHANGED), so
// the client area shrinks or grows by the bar's height.
HMENU windowMenu(HWND hwnd);
bool setWindowMenu(HWND hwnd, HMENU menu);
// The bar's rectangle in window coordinates (empty when the window has no bar).
RECT menuBarRect(HWND hwnd);
// Draws the bar again (DrawMenuBar).
void redrawMenuBar(HWND hwnd);

} // namespace platform
