// The menu loop's polling and its mouse and keyboard handling.
#include "menus/menu_bar.h"
#include "menus/menu_label.h"
#include "menus/menu_loop.h"

#include "win/mmsystem.h"

namespace platform::menus {
namespace {

// Client and non-client mouse messages sit in two separate number ranges, so both are tested. What
// passes here goes to onMouse and is not dispatched to a window.
bool isMouseMessage(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool isNonClientMouse(UINT m) {
    return m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK;
}

// Non-client mouse messages carry screen points; the others client points of their window.
POINT screenPointOf(const MSG& msg) {
    POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    // The wheel message is the exception among those outside the non-client range: its point is
    // already in screen coordinates and must not be converted again.
    if (!isNonClientMouse(msg.message) && msg.message != WM_MOUSEWHEEL)
        ClientToScreen(msg.hwnd, &p);
    return p;
}

UINT clientEquivalent(UINT m) {
    // Both ranges list their move and button messages in the same order, so a shift is enough:
    // WM_NCLBUTTONDOWN, 0x00A1 - 0x00A0 + 0x0200, gives 0x0201, which is WM_LBUTTONDOWN.
    return isNonClientMouse(m) ? m - WM_NCMOUSEMOVE + WM_MOUSEMOVE : m;
}

// Packs the wParam of WM_MENUCHAR: the character in the low word, the menu flags in the high word.
// 'x' (0x78) with MF_POPUP (0x10) gives 0x00100078.
WPARAM charWParam(unsigned char c, UINT flags) {
    return static_cast<WPARAM>(c | (static_cast<UINT>(flags & 0xFFFF) << 16));
}

} // namespace

// Sets the state that onMouse and closesWindow compare against before selectBar can open a pop-up.
// With buttonDown the press counts as still held, so a release without movement does not activate
// an item.
void MenuLoop::startOnBarItem(int index, bool open, bool selectFirst, bool buttonDown) {
    buttonDown_ = buttonDown;
    mouseLast_ = buttonDown;
    pressStill_ = buttonDown;
    startedAt_ = static_cast<DWORD>(GetMessageTime());
    selectBar(index, open, selectFirst);
}

// Returns false with nothing selected when no title has the letter, or for a space when there is
// no system menu; barMnemonic then goes on to ask the owner.
bool MenuLoop::startOnMnemonic(unsigned char key) {
    if (key == ' ') {
        if (!system_)
            return false;
        selectBar(SYSTEM_BOX, true, true);
        return true;
    }
    int index = barItemWithMnemonic(bar_, key);
    if (index < 0)
        return false;
    selectBar(index, true, true);
    return true;
}

// Runs modally until done_ is set, the owner or the menu goes away, or WM_QUIT arrives. The loop
// that was active before is put back at the end, so loops can nest.
std::optional<Choice> MenuLoop::run() {
    MenuLoop* outer = activeMenuLoop();
    setActiveMenuLoop(this);
    bool idleTold = false;
    while (!done_) {
        // Handling a message can destroy the owner, remove the bar or close the last pop-up of a
        // tracked menu, so this is tested again on each round.
        if (!IsWindow(owner_) || (root_ == nullptr && !hasBar()) ||
            (root_ != nullptr && popups_.empty()))
            break;
        MSG msg{};
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The owner hears WM_ENTERIDLE once per idle spell; the next message clears idleTold
            // and starts a new one.
            if (notify() && !idleTold && !popups_.empty())
                SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU,
                            reinterpret_cast<LPARAM>(popups_.back()->window));
            idleTold = true;
            continue;
        }
        idleTold = false;
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has taken the quit message off the queue, so it is posted again for the
            // message loop around this one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        onMessage(msg);
    }
    setActiveMenuLoop(outer);

    closePopupsFrom(0);
    if (barIndex_ >= 0)
        setHilite(bar_, barIndex_, false);
    barIndex_ = NO_BAR_ITEM;
    redrawBar();
    if (GetCapture() == owner_)
        ReleaseCapture();
    if (IsWindow(owner_) && notify()) {
        // A flags word of 0xFFFF with a null menu is the standard way to tell the owner that the
        // menu has closed.
        SendMessage(owner_, WM_MENUSELECT, static_cast<WPARAM>(0xFFFF0000u), 0);
        SendMessage(owner_, WM_EXITMENULOOP, root_ ? TRUE : FALSE, 0);
    }
    finished_ = true;
    return choice_;
}

// Mouse and keyboard input stops here; the rest is dispatched, so windows still get their paints
// and timers while a menu is open.
void MenuLoop::onMessage(MSG& msg) {
    if (isMouseMessage(msg.message)) {
        onMouse(clientEquivalent(msg.message), screenPointOf(msg), msg.time);
        return;
    }
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        onKeyDown(msg);
        return;
    case WM_CHAR:
    case WM_SYSCHAR:
        onChar(static_cast<unsigned char>(msg.wParam));
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
        return; // the menu has the keyboard
    default:
        DispatchMessage(&msg);
    }
}

MenuLoop::Hit MenuLoop::hitTest(POINT screen) const {
    Hit hit;
    // Goes from the deepest pop-up to the first, since a sub-menu can lie over its parent. A point
    // inside a pop-up ends the search even if it is on no item.
    for (std::size_t level = popups_.size(); level-- > 0;) {
        const OpenPopup& popup = *popups_[level];
        if (!PtInRect(&popup.screen, screen))
            continue;
        hit.level = static_cast<int>(level);
        POINT local{screen.x - popup.screen.left, screen.y - popup.screen.top};
        hit.item = popupItemAt(popup.layout, local);
        return hit;
    }
    if (root_)
        return hit;
    hit.bar = bar_ ? barItemAtScreen(owner_, screen) : -1;
    if (hit.bar < 0)
        hit.bar = NO_BAR_ITEM;
    // The box is not an item of the bar, so the owner window is asked through its own hit test.
    if (hit.bar == NO_BAR_ITEM && system_ &&
        SendMessage(owner_, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTSYSMENU)
        hit.bar = SYSTEM_BOX;
    return hit;
}

// A second click on the system-menu box soon after the one that opened it closes the window.
bool MenuLoop::closesWindow(const Hit& hit, DWORD time) const {
    if (hit.bar != SYSTEM_BOX || barIndex_ != SYSTEM_BOX || popups_.empty())
        return false;
    // The unsigned difference stays right when the tick count wraps: 0x00000010 - 0xFFFFFFF0 is
    // 0x20, or 32 ms.
    if (time - startedAt_ > GetDoubleClickTime())
        return false;
    UINT state = GetMenuState(system_, SC_CLOSE, MF_BYCOMMAND);
    // GetMenuState gives 0xFFFFFFFF when the menu has no such item, so a system menu without
    // SC_CLOSE never closes the window here.
    return state != 0xFFFFFFFF && !(state & (MF_GRAYED | MF_DISABLED));
}

// Looks for the point in the pop-ups first, then on the bar, and takes the rest as outside.
// Releases of the right button count only with TPM_RIGHTBUTTON.
void MenuLoop::onMouse(UINT message, POINT screen, DWORD time) {
    bool rightButton = flags_ & TPM_RIGHTBUTTON;
    bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
                message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
    bool up = message == WM_LBUTTONUP || (rightButton && message == WM_RBUTTONUP);
    if (message != WM_MOUSEMOVE && !down && !up)
        return;
    bool moved = screen.x != lastMouse_.x || screen.y != lastMouse_.y;
    lastMouse_ = screen;
    // A move message can arrive with the pointer at rest; acting on it would override a selection
    // just made with the arrow keys.
    if (message == WM_MOUSEMOVE && !moved)
        return;
    // Must be worked out before pressStill_ is cleared. If a pop-up opens under the pointer, the
    // release of the same click would otherwise activate the item there.
    bool releaseOfBarPress = up && pressStill_ && !moved;
    pressStill_ = false;
    mouseLast_ = true;
    Hit hit = hitTest(screen);
    if (message == WM_RBUTTONDOWN && !rightButton && hit.level < 0 && hit.bar == NO_BAR_ITEM) {
        done_ = true;
        return;
    }
    if (down)
        buttonDown_ = true;

    if (hit.level >= 0) {
        auto level = static_cast<std::size_t>(hit.level);
        if (up) {
            buttonDown_ = false;
            if (hit.item >= 0 && !releaseOfBarPress)
                activateItem(level, hit.item, true, screen);
            return;
        }
        if (hit.item < 0)
            return;
        const MenuItem* item = itemAt(popups_[level]->menu, hit.item);
        if (!item || item->isSeparator())
            return;
        selectItem(level, hit.item);
        item = itemAt(popups_[level]->menu, hit.item); // WM_MENUSELECT may have changed it
        // Opens the sub-menu only when this pop-up is the deepest one, so further moves over the
        // same item do not open it again.
        if (item && item->isPopup() && popups_.size() == level + 1)
            openSubmenu(level, false);
        return;
    }

    if (hit.bar != NO_BAR_ITEM) {
        if (down && closesWindow(hit, time)) {
            choice_ = Choice{SC_CLOSE, true, screen, true};
            done_ = true;
            return;
        }
        if (down && hit.bar == barIndex_ && !popups_.empty()) {
            done_ = true; // a click on the open pop-up's title closes the menu
            return;
        }
        if (up) {
            buttonDown_ = false;
            return;
        }
        // Set again after the clearing above, so that the release of this very press can be
        // recognised.
        pressStill_ = down;
        // Moving to another title opens its pop-up if one is open already or the button is held;
        // otherwise only the selection on the bar moves.
        if (down || hit.bar != barIndex_)
            selectBar(hit.bar, down || !popups_.empty() || buttonDown_, false);
        return;
    }

    if (down) {
        done_ = true; // a click outside every menu dismisses it
        return;
    }
    if (up)
        buttonDown_ = false;
}

void MenuLoop::stepBar(int step) {
    std::vector<int> positions = barPositions();
    if (positions.empty())
        return;
    int at = 0;
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (positions[i] == barIndex_)
            at = static_cast<int>(i);
    int count = static_cast<int>(positions.size());
    // Wraps at both ends; the added count keeps the remainder from going negative. With 3
    // positions, at 0 and step -1: (-1 + 3) % 3 = 2, the last one.
    int next = ((at + step) % count + count) % count;
    bool reopen = !popups_.empty();
    selectBar(positions[static_cast<std::size_t>(next)], reopen, reopen);
}

void MenuLoop::onKeyDown(MSG& msg) {
    buttonDown_ = false;
    mouseLast_ = false;
    int vk = static_cast<int>(msg.wParam);
    std::size_t depth = popups_.size();
    bool underBar = root_ == nullptr;
    switch (vk) {
    case VK_MENU:
        // Bit 30 of lParam is set when the key was already down before this message.
        if (!((msg.lParam >> 30) & 1)) // a fresh press, not the key repeating
            done_ = true;
        return;
    case VK_F10:
        done_ = true;
        return;
    case VK_ESCAPE:
        // Under a bar, the first pop-up closes and the bar stays selected, so leaving takes one
        // more Escape. A tracked pop-up at depth 1 ends the loop at once.
        if (depth > 1 || (depth == 1 && underBar))
            closePopupsFrom(depth - 1);
        else
            done_ = true;
        return;
    case VK_LEFT:
        if (depth > 1)
            closePopupsFrom(depth - 1);
        else if (underBar)
            stepBar(-1);
        return;
    case VK_RIGHT:
        if (depth > 0) {
            const OpenPopup& top = *popups_.back();
            const MenuItem* item = itemAt(top.menu, top.selected);
            // An inactive sub-menu item falls through to the bar step, like a plain command or no
            // selection.
            if (item && item->isPopup() && !item->isInactive()) {
                openSubmenu(depth - 1, true);
                return;
            }
        }
        if (underBar)
            stepBar(1);
        return;
    case VK_UP:
    case VK_DOWN:
        if (depth == 0) {
            if (underBar)
                selectBar(barIndex_, true, true);
            return;
        }
        moveSelection(depth - 1, vk == VK_DOWN ? 1 : -1);
        return;
    case VK_RETURN:
        if (depth == 0) {
            if (underBar)
                selectBar(barIndex_, true, true);
            return;
        }
        if (popups_.back()->selected >= 0)
            activateItem(depth - 1, popups_.back()->selected, false, POINT{});
        return;
    default:
        // Turns the key into a character message, which comes back through onMessage to onChar and
        // is matched as an access letter.
        TranslateMessage(&msg);
    }
}

void MenuLoop::onChar(unsigned char c) {
    if (popups_.empty())
        barMnemonic(c);
    else
        popupMnemonic(popups_.size() - 1, c);
}

void MenuLoop::barMnemonic(unsigned char c) {
    if (startOnMnemonic(c))
        return;
    LRESULT answer =
        SendMessage(owner_, WM_MENUCHAR, charWParam(c, 0), reinterpret_cast<LPARAM>(bar_));
    if (HIWORD(static_cast<std::uintptr_t>(answer)) == MNC_CLOSE)
        done_ = true;
    else
        MessageBeep(0);
}

// One match is activated, several are only selected in turn, and with none the owner decides
// through WM_MENUCHAR.
void MenuLoop::popupMnemonic(std::size_t level, unsigned char c) {
    OpenPopup& popup = *popups_[level];
    const Menu* menu = findMenu(popup.menu);
    if (!menu)
        return;
    unsigned char wanted = ansiUpper(c);
    std::vector<int> matches;
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (!menu->items[i].isSeparator() && menuMnemonic(menu->items[i].text) == wanted)
            matches.push_back(static_cast<int>(i));
    if (matches.size() == 1) {
        // The letter of a grayed command closes the menus without a choice.
        const MenuItem& item = menu->items[static_cast<std::size_t>(matches.front())];
        if (!item.isPopup() && item.isInactive()) {
            done_ = true;
            return;
        }
        activateItem(level, matches.front(), false, POINT{});
        return;
    }
    if (matches.size() > 1) {
        // The first match is the fallback that wraps the search: with matches 1, 4 and 6, a
        // selection at 4 goes to 6, and one at 6 goes back to 1.
        int next = matches.front();
        for (int m : matches)
            if (m > popup.selected) {
                next = m;
                break;
            }
        selectItem(level, next);
        return;
    }
    UINT flags = MF_POPUP | (popup.system ? MF_SYSMENU : 0);
    LRESULT answer = SendMessage(owner_, WM_MENUCHAR, charWParam(c, flags),
                                 reinterpret_cast<LPARAM>(popup.menu));
    // The answer holds the action in its high word and the item position in its low word:
    // 0x00020003 is MNC_EXECUTE for item 3.
    auto how = HIWORD(static_cast<std::uintptr_t>(answer));
    int index = LOWORD(static_cast<std::uintptr_t>(answer));
    if (how == MNC_EXECUTE)
        activateItem(level, index, false, POINT{});
    else if (how == MNC_SELECT)
        selectItem(level, index);
    else if (how == MNC_CLOSE)
        done_ = true;
    else
        MessageBeep(0);
}

} // namespace platform::menus
