// The menu bar calls (SetMenu, GetMenu, DrawMenuBar, HiliteMenuItem, GetMenuItemRect) and the
// hooks through which the window manager measures, draws and tracks the bar.
#include "menus/menu_bar.h"

#include "menus/menu_label.h"
#include "menus/menu_loop.h"
#include "menus/menu_paint.h"
#include "menus/menu_system.h"
#include "menus/menubar_hook.h"

#include "win/mmsystem.h"

namespace platform::menus {
namespace {

// The choice is posted, not sent, so the owner handles it from its message loop after the menu
// loop has ended. A system choice carries the mouse position, or 0 when it was made by key.
void deliver(HWND owner, const Choice& choice) {
    if (choice.system)
        PostMessage(owner, WM_SYSCOMMAND, choice.id,
                    choice.byMouse ? MAKELPARAM(choice.point.x, choice.point.y) : 0);
    else
        PostMessage(owner, WM_COMMAND, choice.id, 0);
}

void runAndDeliver(HWND owner, MenuLoop& loop) {
    // A loop that ends without a choice posts nothing.
    if (auto choice = loop.run())
        deliver(owner, *choice);
}

int barHeightHook(HWND, HMENU menu, int width) {
    const Menu* m = findMenu(menu);
    // A handle that is not a menu takes no room in the window. The height is measured for the
    // given width.
    return m ? measureBar(*m, width).height : 0;
}

void drawBarHook(HWND, HMENU menu, HDC dc, const RECT& bar) {
    if (const Menu* m = findMenu(menu))
        paintBar(dc, *m, bar);
}

bool menuLoopRunning() {
    return activeMenuLoop() != nullptr;
}

void trackBarHook(HWND window, POINT screen) {
    int index = barItemAtScreen(window, screen);
    // One menu loop runs at a time, so a click that arrives while one is active starts no second
    // one.
    if (index < 0 || menuLoopRunning())
        return;
    MenuLoop loop = MenuLoop::forBar(window);
    loop.startOnBarItem(index, true, false, true);
    runAndDeliver(window, loop);
}

void keyboardMenuHook(HWND window, int key) {
    if (menuLoopRunning())
        return;
    HMENU bar = windowMenu(window);
    bool system = systemMenuOf(window) != nullptr;
    int start = NO_BAR_ITEM;
    // Key 0 starts on the first bar item without opening it, or on the system box if the bar is
    // missing or empty. A space means the system box, and any other key is looked up as a
    // mnemonic.
    if (key == 0) {
        start =
            findMenu(bar) && GetMenuItemCount(bar) > 0 ? 0 : (system ? SYSTEM_BOX : NO_BAR_ITEM);
    } else if (key == ' ') {
        start = system ? SYSTEM_BOX : NO_BAR_ITEM;
    } else {
        int index = barItemWithMnemonic(bar, static_cast<unsigned char>(key));
        start = index >= 0 ? index : NO_BAR_ITEM;
    }
    if (start == NO_BAR_ITEM) {
        // A key that matches nothing beeps; key 0 with nowhere to start stays silent.
        if (key != 0)
            MessageBeep(0);
        return;
    }
    MenuLoop loop = MenuLoop::forBar(window);
    bool open = key != 0;
    loop.startOnBarItem(start, open, open, false);
    runAndDeliver(window, loop);
}

// Both a click on the system-menu box and Alt+Space come here; the held button tells which.
void trackSystemMenuHook(HWND window, POINT) {
    if (menuLoopRunning() || !systemMenuOf(window))
        return;
    // GetKeyState is tied to the messages already taken, so a press that is being handled still
    // shows as held here.
    bool mouse = GetKeyState(VK_LBUTTON) & 0x8000;
    MenuLoop loop = MenuLoop::forBar(window);
    loop.startOnBarItem(SYSTEM_BOX, true, !mouse, mouse);
    runAndDeliver(window, loop);
}

void windowDestroyedHook(HWND window, HMENU menu) {
    // A loop that belongs to this window is cancelled before its menu is destroyed. The menu may
    // already be gone, hence the IsMenu test.
    if (MenuLoop* loop = activeMenuLoop(); loop && loop->owner() == window)
        loop->cancel();
    if (IsMenu(menu))
        DestroyMenu(menu);
    forgetSystemMenu(window);
}

} // namespace

RECT barRectOnScreen(HWND window) {
    RECT bar = menuBarRect(window);
    // Zeroed because GetWindowRect leaves it untouched when it fails; the offset is then 0.
    RECT frame{};
    GetWindowRect(window, &frame);
    OffsetRect(&bar, frame.left, frame.top);
    return bar;
}

std::optional<RECT> barItemRectOnScreen(HWND window, int index) {
    const Menu* bar = findMenu(windowMenu(window));
    if (!bar || index < 0 || static_cast<std::size_t>(index) >= bar->items.size())
        return std::nullopt;
    RECT barRect = barRectOnScreen(window);
    // The layout is measured from the bar's own corner, so the item's rectangle is moved to the
    // screen afterwards: an item at x 40 in a bar at 104 lands at 144.
    BarLayout layout = measureBar(*bar, barRect.right - barRect.left);
    RECT r = layout.items[static_cast<std::size_t>(index)];
    OffsetRect(&r, barRect.left, barRect.top);
    return r;
}

int barItemAtScreen(HWND window, POINT screen) {
    const Menu* bar = findMenu(windowMenu(window));
    if (!bar)
        return -1;
    RECT barRect = barRectOnScreen(window);
    if (!PtInRect(&barRect, screen))
        return -1;
    BarLayout layout = measureBar(*bar, barRect.right - barRect.left);
    int i = barItemAt(layout, POINT{screen.x - barRect.left, screen.y - barRect.top});
    // A separator counts as no hit, as do the places where the layout finds no item.
    if (i < 0 || bar->items[static_cast<std::size_t>(i)].isSeparator())
        return -1;
    return i;
}

int barItemWithMnemonic(HMENU bar, unsigned char key) {
    const Menu* menu = findMenu(bar);
    if (!menu)
        return -1;
    unsigned char wanted = ansiUpper(key);
    // The first match from the left wins, and greyed items are not skipped. Just the typed key is
    // raised to upper case here, so menuMnemonic has to return upper case for the two to match.
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (!menu->items[i].isSeparator() && menuMnemonic(menu->items[i].text) == wanted)
            return static_cast<int>(i);
    return -1;
}

} // namespace platform::menus

namespace platform {

void installMenuHooks() {
    // The window manager reaches the menu code through this table, so bars are measured, drawn and
    // tracked by these functions once it has been set.
    MenuHooks hooks;
    hooks.barHeight = menus::barHeightHook;
    hooks.drawBar = menus::drawBarHook;
    hooks.trackBar = menus::trackBarHook;
    hooks.keyboardMenu = menus::keyboardMenuHook;
    hooks.trackSystemMenu = menus::trackSystemMenuHook;
    hooks.loadMenu = LoadMenu;
    hooks.windowDestroyed = menus::windowDestroyedHook;
    hooks.closeGreyed = menus::systemCloseGreyed;
    setMenuHooks(hooks);
}

} // namespace platform

using namespace platform::menus;

BOOL SetMenu(HWND window, HMENU menu) {
    // Null is let through as "no menu"; any other handle must be a live menu.
    if (menu && !findMenu(menu))
        return FALSE;
    return platform::setWindowMenu(window, menu) ? TRUE : FALSE;
}

HMENU GetMenu(HWND window) {
    return platform::windowMenu(window);
}

BOOL DrawMenuBar(HWND window) {
    if (!IsWindow(window))
        return FALSE;
    platform::redrawMenuBar(window);
    return TRUE;
}

BOOL HiliteMenuItem(HWND window, HMENU menu, UINT idHiliteItem, UINT hilite) {
    auto ref = findItem(menu, idHiliteItem, hilite);
    if (!ref)
        return FALSE;
    UINT& flags = ref->item().flags;
    flags = (hilite & MF_HILITE) ? (flags | MF_HILITE) : (flags & ~MF_HILITE);
    // The bar is redrawn just when the menu passed in is the window's own; otherwise the flag
    // changes without any painting.
    if (platform::windowMenu(window) == menu)
        platform::redrawMenuBar(window);
    return TRUE;
}

BOOL GetMenuItemRect(HWND window, HMENU menu, UINT item, LPRECT rect) {
    if (!rect)
        return FALSE;
    std::optional<RECT> r;
    // An item of the window's own bar is measured afresh. For any other menu the running menu loop
    // is asked, and without one the call fails.
    if (window && platform::windowMenu(window) == menu)
        r = barItemRectOnScreen(window, static_cast<int>(item));
    else if (MenuLoop* loop = activeMenuLoop())
        r = loop->itemRectOnScreen(menu, static_cast<int>(item));
    if (!r)
        return FALSE;
    *rect = *r;
    return TRUE;
}

DWORD GetMenuCheckMarkDimensions() {
    return static_cast<DWORD>(
        MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)));
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    // Refused while another menu loop is active, so a handler cannot open a second menu on top of
    // it.
    if (!findMenu(menu) || !IsWindow(owner) || activeMenuLoop())
        return FALSE;
    MenuLoop loop = MenuLoop::forPopup(menu, owner, flags, POINT{x, y});
    std::optional<Choice> choice = loop.run();
    // With TPM_RETURNCMD the id is the result and nothing is posted; 0 means that nothing was
    // chosen. Without the flag the result is TRUE even when the user backed out.
    if (flags & TPM_RETURNCMD)
        return choice ? static_cast<BOOL>(choice->id) : 0;
    if (choice)
        deliver(owner, *choice);
    return TRUE;
}

BOOL EndMenu() {
    MenuLoop* loop = activeMenuLoop();
    if (!loop)
        return FALSE;
    loop->cancel();
    return TRUE;
}
