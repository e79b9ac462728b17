// Bringing USER up: system colours, the desktop window over the whole screen, the built-in
// classes and the menu hooks.
#include "controls/controls.h"
#include "controls/scrollbar.h"
#include "menus/menubar_hook.h"
#include "wm.h"

#include "platform/gdiobj.h"
#include "platform/lifecycle.h"
#include "platform/screen.h"
#include "win/resources.h"

namespace platform::wm {

void resetSysColors();

namespace {

LRESULT desktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_NCPAINT:
    case WM_NCACTIVATE:
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace
} // namespace platform::wm

namespace platform {

void userStartup() {
    using namespace wm;
    auto& s = state();
    // A program that starts holds no key: none the last run in this process left down.
    s.keys = {};
    s.asyncKeys = {};
    if (s.started)
        return;
    s.started = true;
    resetSysColors();
    // FillRect with (HBRUSH)(COLOR_xxx + 1) paints in the colours of this table.
    setSystemColorLookup([](int index) { return static_cast<COLORREF>(GetSysColor(index)); });
    // A caption's picture of an icon must not outlive it.
    setIconFreedHook([](HICON icon) { state().captionPictures.forgetIcon(icon); });

    WNDCLASS wc{};
    wc.lpfnWndProc = desktopProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BACKGROUND + 1));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "#32769";
    RegisterClass(&wc);

    auto desk = std::make_unique<Window>();
    desk->hwnd = newHandle();
    desk->cls = s.classes.back().get();
    desk->cls->windows = 1;
    desk->proc = desktopProc;
    desk->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_POPUP;
    desk->rect = {0, 0, screen().surface.width, screen().surface.height};
    desk->client = desk->rect;
    s.desktop = desk.get();
    s.windows[reinterpret_cast<std::uintptr_t>(desk->hwnd)] = std::move(desk);
    tableChanged();
    invalidateWindowFully(s.desktop);
    s.desktop->ncDirty = false;

    registerScrollBarClass();
    registerControlClasses();
    installMenuHooks();
    setArrowCursor();
}

void userShutdown() {
    using namespace wm;
    auto& s = state();
    if (!s.started)
        return;
    std::vector<HWND> tops;
    for (Window* w : s.desktop->children)
        tops.push_back(w->hwnd);
    for (HWND h : tops)
        DestroyWindow(h);
    s.captionPictures.clear();
}

} // namespace platform
