#include "menus/menu_system.h"

#include "menus/menu_table.h"

#include "win/user.h"

#include <unordered_map>

namespace platform::menus {
namespace {

std::unordered_map<HWND, HMENU>& systemMenus() {
    static std::unordered_map<HWND, HMENU> menus;
    return menus;
}

HMENU makeStandardSystemMenu(DWORD style) {
    HMENU menu = CreatePopupMenu();
    findMenu(menu)->system = true;
    bool sizable = style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    if (sizable)
        AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    if (sizable) {
        AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
        AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    }
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

void enable(HMENU menu, UINT command, bool on) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

} // namespace

HMENU systemMenuOf(HWND window) {
    if (!IsWindow(window))
        return nullptr;
    DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
    if (!(style & WS_SYSMENU))
        return nullptr;
    auto& menus = systemMenus();
    auto it = menus.find(window);
    if (it != menus.end() && IsMenu(it->second))
        return it->second;
    // Windows without a bar are not reported when they go; their copies go here.
    std::erase_if(menus, [](const auto& entry) {
        if (IsWindow(entry.first))
            return false;
        DestroyMenu(entry.second);
        return true;
    });
    HMENU menu = makeStandardSystemMenu(style);
    menus[window] = menu;
    return menu;
}

void updateSystemMenu(HWND window, HMENU menu) {
    DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
    bool minimized = IsIconic(window);
    bool maximized = IsZoomed(window);
    enable(menu, SC_RESTORE, minimized || maximized);
    enable(menu, SC_MOVE, !maximized);
    enable(menu, SC_SIZE, (style & WS_THICKFRAME) && !minimized && !maximized);
    enable(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized);
    enable(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized);
    // Close stays as the program set it (EnableMenuItem), unless the class has none.
    UINT classStyle = static_cast<UINT>(GetClassLong(window, GCL_STYLE));
    if (classStyle & CS_NOCLOSE)
        enable(menu, SC_CLOSE, false);
}

bool systemCloseGreyed(HWND window) {
    auto& menus = systemMenus();
    auto it = menus.find(window);
    if (it == menus.end() || !IsMenu(it->second))
        return false;
    UINT state = GetMenuState(it->second, SC_CLOSE, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

void forgetSystemMenu(HWND window) {
    auto& menus = systemMenus();
    auto it = menus.find(window);
    if (it == menus.end())
        return;
    DestroyMenu(it->second);
    menus.erase(it);
}

POINT systemMenuPoint(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
    bool sizing = style & WS_THICKFRAME;
    int frameX = GetSystemMetrics(sizing ? SM_CXFRAME : SM_CXDLGFRAME);
    int frameY = GetSystemMetrics(sizing ? SM_CYFRAME : SM_CYDLGFRAME);
    return POINT{r.left + frameX, r.top + frameY + GetSystemMetrics(SM_CYCAPTION)};
}

} // namespace platform::menus

HMENU GetSystemMenu(HWND window, BOOL revert) {
    if (revert) {
        platform::menus::forgetSystemMenu(window);
        return nullptr;
    }
    return platform::menus::systemMenuOf(window);
}
