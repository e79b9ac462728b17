// The menu hooks and the menu handle each window keeps.
#include "frame/nonclient.h"
#include "menus/menubar_hook.h"
#include "wm.h"

namespace platform {
namespace {

// Built on the first call, so static initialisers elsewhere can use the hooks in whatever order
// they run.
MenuHooks& hooks() {
    static MenuHooks h;
    return h;
}

} // namespace

void setMenuHooks(const MenuHooks& h) {
    hooks() = h;
}
const MenuHooks& menuHooks() {
    return hooks();
}

// Win32 uses the menu argument of a child window as its id, so WS_CHILD windows report no menu.
HMENU windowMenu(HWND hwnd) {
    wm::Window* w = wm::findLive(hwnd);
    return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}

bool setWindowMenu(HWND hwnd, HMENU menu) {
    wm::Window* w = wm::findLive(hwnd);
    if (!w || (w->style & WS_CHILD))
        return false;
    w->menu = menu;
    // Nothing moves or changes size; SWP_FRAMECHANGED has the frame recalculated, as a bar takes
    // space from the client area.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

RECT menuBarRect(HWND hwnd) {
    wm::Window* w = wm::findLive(hwnd);
    if (!w)
        return {};
    return wm::ncLayout(w).menuBar;
}

void redrawMenuBar(HWND hwnd) {
    wm::Window* w = wm::findLive(hwnd);
    if (!w)
        return;
    wm::drawFrame(w);
}

} // namespace platform
