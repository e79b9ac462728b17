// The menu loop's state: what is selected, which pop-ups are open, and the messages that tell
// the owner about it.
#include "menus/menu_loop.h"

#include "menus/menu_bar.h"
#include "menus/menu_paint.h"
#include "menus/menu_popup_window.h"
#include "menus/menu_system.h"
#include "menus/menubar_hook.h"

#include <algorithm>

namespace platform::menus {
namespace {

MenuLoop*& activeLoop() {
    static MenuLoop* loop = nullptr;
    return loop;
}

// The low word carries an id or position, the high word the flags: 0x65 and 0x80 give 0x00800065.
WPARAM menuWParam(UINT low, UINT high) {
    return static_cast<WPARAM>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}

RECT screenRect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Keeps a pop-up of size w x h on the screen: placed at `at`, or flipped to the other side
// of `avoid` (the bar item or parent item it hangs from) when it would leave the screen.
RECT placePopup(POINT at, int w, int h, const RECT& avoid, bool beside) {
    RECT s = screenRect();
    int x = at.x;
    int y = at.y;
    // On a screen 800 wide, a submenu 150 wide at x 700, whose parent starts at 560, flips to 410.
    // A pop-up that is not beside a parent slides left to end at the screen edge, and flips
    // upwards when it would reach too low.
    if (x + w > s.right)
        x = beside ? avoid.left - w : s.right - w;
    if (y + h > s.bottom)
        y = beside ? s.bottom - h : avoid.top - h;
    // After a flip the rectangle may stick out at the left or top. The inner max keeps the upper
    // bound from falling below the lower, which std::clamp requires; a pop-up larger than the
    // screen then starts at the left or top edge.
    x = std::clamp(x, s.left, std::max(s.left, s.right - w));
    y = std::clamp(y, s.top, std::max(s.top, s.bottom - h));
    return RECT{x, y, x + w, y + h};
}

} // namespace

MenuLoop* activeMenuLoop() {
    return activeLoop();
}
void setActiveMenuLoop(MenuLoop* loop) {
    activeLoop() = loop;
}

void setHilite(HMENU handle, int index, bool on) {
    if (MenuItem* item = itemAt(handle, index))
        item->flags = on ? (item->flags | MF_HILITE) : (item->flags & ~MF_HILITE);
}

std::optional<RECT> MenuLoop::itemRectOnScreen(HMENU menu, int index) const {
    for (const auto& popup : popups_) {
        // The index is checked against the measured layout, not the menu, whose item count may
        // have changed since the pop-up opened.
        if (popup->menu != menu || index < 0 ||
            static_cast<std::size_t>(index) >= popup->layout.items.size())
            continue;
        RECT r = popup->layout.items[static_cast<std::size_t>(index)].rect;
        OffsetRect(&r, popup->screen.left, popup->screen.top);
        return r;
    }
    return std::nullopt;
}

MenuLoop MenuLoop::forBar(HWND owner) {
    MenuLoop loop;
    loop.owner_ = owner;
    loop.bar_ = windowMenu(owner);
    // A handle without a menu record counts as no bar, which leaves the system menu, if there is
    // one.
    if (!findMenu(loop.bar_))
        loop.bar_ = nullptr;
    loop.system_ = systemMenuOf(owner);
    GetCursorPos(&loop.lastMouse_);
    SendMessage(owner, WM_ENTERMENULOOP, FALSE, 0);
    HMENU first = loop.bar_ ? loop.bar_ : loop.system_;
    if (first)
        SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(first), 0);
    SetCapture(owner);
    return loop;
}

MenuLoop MenuLoop::forPopup(HMENU popup, HWND owner, UINT flags, POINT at) {
    MenuLoop loop;
    loop.owner_ = owner;
    loop.root_ = popup;
    loop.flags_ = flags;
    GetCursorPos(&loop.lastMouse_);
    if (loop.notify()) {
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(popup), 0);
    }
    SetCapture(owner);
    // Looked up after WM_INITMENU, as the owner may change the menu while answering it.
    const Menu* menu = findMenu(popup);
    // The area to avoid is just the point, so a flip upwards ends the pop-up there.
    RECT point{at.x, at.y, at.x, at.y};
    loop.openPopup(popup, at, point, 0, menu && menu->system, flags);
    return loop;
}

// The default move leaves owner_ set in the source, so its destructor gets past the test below;
// its pop-up list is empty by then, so no window is destroyed twice.
MenuLoop::~MenuLoop() {
    if (!owner_ || finished_)
        return;
    closePopupsFrom(0);
    if (activeLoop() == this)
        activeLoop() = nullptr;
}

// The system box comes first, then the items from left to right; with separators left out, the
// positions can skip numbers.
std::vector<int> MenuLoop::barPositions() const {
    std::vector<int> positions;
    if (system_)
        positions.push_back(SYSTEM_BOX);
    if (const Menu* bar = findMenu(bar_))
        for (std::size_t i = 0; i < bar->items.size(); ++i)
            if (!bar->items[i].isSeparator())
                positions.push_back(static_cast<int>(i));
    return positions;
}

void MenuLoop::redrawBar() {
    if (bar_)
        redrawMenuBar(owner_);
}

// Selecting and opening are separate steps: a call with the index already selected skips the first
// and can still open the pop-up, provided none is open.
void MenuLoop::selectBar(int index, bool open, bool selectFirst) {
    if (index != barIndex_) {
        closePopupsFrom(0);
        // The highlight is a flag on the item, so both changes are made before the one redraw.
        // SYSTEM_BOX and NO_BAR_ITEM are negative and have no item to flag.
        if (barIndex_ >= 0)
            setHilite(bar_, barIndex_, false);
        barIndex_ = index;
        if (index >= 0)
            setHilite(bar_, index, true);
        redrawBar();
        if (index == SYSTEM_BOX)
            notifySelect(system_, 0, nullptr, true);
        else if (index >= 0)
            notifySelect(bar_, index, itemAt(bar_, index), false);
    }
    if (!open || !popups_.empty())
        return;
    if (index == SYSTEM_BOX) {
        updateSystemMenu(owner_, system_);
        POINT at = systemMenuPoint(owner_);
        openPopup(system_, at, RECT{at.x, at.y, at.x, at.y}, 0, true);
    } else if (index >= 0) {
        const MenuItem* item = itemAt(bar_, index);
        if (!item || !item->isPopup() || item->isInactive())
            return;
        RECT r = barItemRectOnScreen(owner_, index).value_or(RECT{});
        openPopup(item->popup, POINT{r.left, r.bottom}, r, index, false);
    }
    if (selectFirst && !popups_.empty())
        moveSelection(0, 1);
}

void MenuLoop::openPopup(HMENU menu, POINT at, RECT avoid, int parentIndex, bool system,
                         UINT align) {
    if (!findMenu(menu))
        return;
    if (notify())
        SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                    MAKELPARAM(parentIndex, system ? 1 : 0));
    const Menu* m = findMenu(menu); // the owner may have changed it
    if (!m)
        return;
    auto open = std::make_unique<OpenPopup>();
    open->menu = menu;
    open->system = system;
    open->layout = measurePopup(*m);
    // Aligned by the size the owner left it in answer to WM_INITMENUPOPUP.
    if (align & TPM_CENTERALIGN)
        at.x -= open->layout.width / 2;
    else if (align & TPM_RIGHTALIGN)
        at.x -= open->layout.width;
    if (align & TPM_VCENTERALIGN)
        at.y -= open->layout.height / 2;
    else if (align & TPM_BOTTOMALIGN)
        at.y -= open->layout.height;
    // If a pop-up is already open, the new one is a submenu and goes at its parent's side; the
    // first one hangs below or above instead.
    bool beside = !popups_.empty();
    open->screen = placePopup(at, open->layout.width, open->layout.height, avoid, beside);
    // The new record starts with nothing selected, so highlights left in the item flags are
    // cleared to match.
    for (MenuItem& item : findMenu(menu)->items)
        item.flags &= ~MF_HILITE;
    // The window reads the view while it paints; the record does not move.
    open->view = PopupView{menu, &open->layout};
    OpenPopup& ref = *open;
    popups_.push_back(std::move(open));
    ref.window = createPopupWindow(owner_, ref.screen, &ref.view);
}

void MenuLoop::openSubmenu(std::size_t level, bool selectFirst) {
    OpenPopup& parent = *popups_[level];
    const MenuItem* item = itemAt(parent.menu, parent.selected);
    if (!item || !item->isPopup() || item->isInactive())
        return;
    if (static_cast<std::size_t>(parent.selected) >= parent.layout.items.size())
        return; // the owner added items while the pop-up was open
    closePopupsFrom(level + 1);
    const RECT& r = parent.layout.items[static_cast<std::size_t>(parent.selected)].rect;
    RECT avoid{parent.screen.left, parent.screen.top + r.top, parent.screen.right,
               parent.screen.top + r.bottom};
    int border = menuMetrics().popupBorder;
    // Raising the submenu by the border lines its first item up with the parent item: with
    // avoid.top 103 and border 3 it starts at 100, its first item at 103. Sideways it overlaps the
    // parent by the same 3 pixels.
    openPopup(item->popup, POINT{parent.screen.right - border, avoid.top - border}, avoid,
              parent.selected, parent.system);
    if (selectFirst && popups_.size() > level + 1)
        moveSelection(level + 1, 1);
}

void MenuLoop::closePopupsFrom(std::size_t level) {
    // Deepest first, and the window goes before its record, because the window's view points into
    // that record.
    while (popups_.size() > level) {
        OpenPopup& top = *popups_.back();
        setHilite(top.menu, top.selected, false);
        if (top.window)
            DestroyWindow(top.window);
        popups_.pop_back();
    }
}

void MenuLoop::selectItem(std::size_t level, int index) {
    OpenPopup& popup = *popups_[level];
    // Returning here keeps the item's submenu open and spares the owner a repeated WM_MENUSELECT.
    if (index == popup.selected)
        return;
    closePopupsFrom(level + 1);
    setHilite(popup.menu, popup.selected, false);
    popup.selected = index;
    setHilite(popup.menu, index, true);
    if (popup.window)
        repaintPopupWindow(popup.window);
    if (index >= 0)
        notifySelect(popup.menu, index, itemAt(popup.menu, index), popup.system);
}

void MenuLoop::moveSelection(std::size_t level, int step) {
    OpenPopup& popup = *popups_[level];
    const Menu* menu = findMenu(popup.menu);
    if (!menu || menu->items.empty())
        return;
    int count = static_cast<int>(menu->items.size());
    // With nothing selected the search starts just outside the list, so a step of 1 lands on item
    // 0 and a step of -1 on the last.
    int i = popup.selected;
    if (i < 0)
        i = step > 0 ? -1 : count;
    for (int tries = 0; tries < count; ++tries) {
        // % can give a negative result, so count is added before the second one: with 5 items, a
        // step of -1 from 0 gives -1, then 4. If the whole menu is separators, the tries run out
        // and the selection stays.
        i = ((i + step) % count + count) % count;
        if (!menu->items[static_cast<std::size_t>(i)].isSeparator()) {
            selectItem(level, i);
            return;
        }
    }
}

void MenuLoop::activateItem(std::size_t level, int index, bool byMouse, POINT point) {
    OpenPopup& popup = *popups_[level];
    const MenuItem* item = itemAt(popup.menu, index);
    if (!item || item->isSeparator())
        return;
    selectItem(level, index);
    item = itemAt(popup.menu, index); // the owner may change the menu on WM_MENUSELECT
    if (!item)
        return;
    if (item->isPopup()) {
        // selectItem closes deeper pop-ups when the selection changes, so one still open here
        // already hangs from this item.
        if (popups_.size() == level + 1)
            openSubmenu(level, !byMouse);
        return;
    }
    // An inactive item can be selected, but it sets no choice and the loop goes on.
    if (item->isInactive())
        return;
    choice_ = Choice{item->id, popup.system, point, byMouse};
    done_ = true;
}

void MenuLoop::notifySelect(HMENU menu, int index, const MenuItem* item, bool system) {
    if (!notify())
        return;
    UINT flags = MF_HILITE | (system ? MF_SYSMENU : 0) | (mouseLast_ ? MF_MOUSESELECT : 0);
    // An item that opens a pop-up is reported by its position, other items by their id.
    UINT id = static_cast<UINT>(index);
    if (item) {
        flags |= item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR |
                                MF_MENUBREAK | MF_MENUBARBREAK);
        if (!item->isPopup())
            id = item->id;
    } else {
        flags |= MF_POPUP; // the system-menu box itself
    }
    SendMessage(owner_, WM_MENUSELECT, menuWParam(id, flags), reinterpret_cast<LPARAM>(menu));
}

} // namespace platform::menus
