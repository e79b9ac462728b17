// Creating and destroying windows, with the messages Windows sends on the way.
#include "classes.h"
#include "dialogs/dialog_state.h"
#include "frame/nonclient.h"
#include "menus/menubar_hook.h"
#include "queue.h"
#include "wm.h"

namespace platform::wm {
namespace {

// Where CW_USEDEFAULT puts the next top-level window: down and right in steps.
POINT defaultPosition() {
    static int cascade = 0;
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // After eight windows the cascade starts again at the corner: the third window lands two steps
    // in, the ninth at 0, 0.
    int n = cascade++ % 8;
    return {n * step, n * step};
}

void destroyTree(Window* w);

void sendDestroy(HWND h) {
    if (Window* w = find(h))
        send(w, WM_DESTROY, 0, 0);
}

// A window gets WM_DESTROY before its children go and WM_NCDESTROY after them. Any handler may
// destroy windows itself, so the pointer is looked up again by handle after each send, and a
// missing entry means the work is already done.
void destroyTree(Window* w) {
    HWND h = w->hwnd;
    // Set before the first message, so that DestroyWindow, if called from a handler, passes over
    // this window as an owned window or as a target for the focus.
    w->destroying = true;
    sendDestroy(h);
    w = find(h);
    if (!w)
        return;
    // Handles are copied first because each destroyed child unlinks itself from w->children. The
    // parent test below skips a child that a handler has moved elsewhere.
    std::vector<HWND> kids;
    for (Window* c : w->children)
        kids.push_back(c->hwnd);
    for (HWND k : kids)
        if (Window* c = find(k); c && c->parent == w)
            destroyTree(c);
    w = find(h);
    if (!w)
        return;
    send(w, WM_NCDESTROY, 0, 0);
    w = find(h);
    if (!w)
        return;
    if (!(w->style & WS_CHILD) && w->menu && menuHooks().windowDestroyed)
        menuHooks().windowDestroyed(h, w->menu);
    traceDestroyed(w);
    forgetDialogState(h);
    forgetWindow(w);
    releaseIconSlot(w);
    // Windows still owned by this one would otherwise keep a pointer to freed memory.
    for (auto& [key, other] : state().windows)
        if (other->owner == w)
            other->owner = nullptr;
    unlink(w);
    if (w->cls)
        --w->cls->windows;
    // The table owns the Window, so this frees it; everything that reads w has to come before.
    state().windows.erase(reinterpret_cast<std::uintptr_t>(h));
    tableChanged();
}

} // namespace

// Sends the window rectangle and takes whatever the handler leaves in it as the client area.
// Borders wider than the window would turn the result inside out, so it is cut to zero size: left
// 10 and right 6 become 10 and 10.
void recalcClient(Window* w) {
    NCCALCSIZE_PARAMS p{};
    p.rgrc[0] = w->rect;
    send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p));
    w->client = p.rgrc[0];
    if (w->client.right < w->client.left)
        w->client.right = w->client.left;
    if (w->client.bottom < w->client.top)
        w->client.bottom = w->client.top;
}

} // namespace platform::wm

using namespace platform;
using namespace platform::wm;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

// Sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE in that order, then notifies the parent of a
// child, and shows the window last. A handler can destroy the window at any of these steps, so w
// is fetched again after the sends and null is returned once the window is gone.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
    auto& s = state();
    if (!s.desktop)
        return nullptr;
    WindowClass* cls = findClass(className);
    if (!cls)
        return nullptr;
    Window* parent = s.desktop;
    Window* owner = nullptr;
    // For a child, parentHandle is the parent and must be live. For any other window it names the
    // owner, which is raised to its top-level window, and the desktop counts as no owner.
    if (style & WS_CHILD) {
        parent = findLive(parentHandle);
        if (!parent)
            return nullptr;
    } else if (parentHandle) {
        Window* o = findLive(parentHandle);
        if (!o)
            return nullptr;
        owner = isTopLevel(o) || isDesktop(o) ? o : topLevelOf(o);
        if (isDesktop(owner))
            owner = nullptr;
    }
    bool child = style & WS_CHILD;
    if (!child && !(style & WS_POPUP)) {
        // Overlapped windows always have a caption and clip their siblings.
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    }
    // Only x is tested, so y is ignored when x is CW_USEDEFAULT; width rules height in the same
    // way.
    if (x == CW_USEDEFAULT) {
        if (child) {
            x = y = 0;
        } else {
            POINT p = defaultPosition();
            x = p.x;
            y = p.y;
        }
    }
    if (width == CW_USEDEFAULT) {
        if (child) {
            width = height = 0;
        } else {
            width = screenWidth() * 3 / 4;
            height = screenHeight() * 3 / 4;
        }
    }
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;

    HWND h = newHandle();
    if (!h)
        return nullptr;
    auto win = std::make_unique<Window>();
    Window* w = win.get();
    w->hwnd = h;
    w->cls = cls;
    w->proc = cls->proc;
    // The show, minimize and maximize bits are held back here and applied through ShowWindow at
    // the end, when the creation messages have been handled.
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = exStyle;
    w->parent = parent;
    w->owner = owner;
    w->rect = {x, y, x + width, y + height};
    w->client = w->rect;
    w->instance = instance;
    w->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
    // The menu argument doubles as the control id of a child.
    if (child)
        w->id = reinterpret_cast<UINT_PTR>(menu);
    else
        w->menu = menu;
    // Entered in the table before any message is sent, so handlers can already use the handle. The
    // table now owns the object and w is only a borrowed pointer.
    s.windows[reinterpret_cast<std::uintptr_t>(h)] = std::move(win);
    tableChanged();
    ++cls->windows;
    if (child)
        linkAtBottom(w);
    else
        linkAtTop(w);
    // A menu passed by the caller takes precedence over the one named by the class.
    if (!child && !w->menu && !cls->menuName.empty() && menuHooks().loadMenu)
        w->menu = menuHooks().loadMenu(instance ? instance : cls->instance, cls->menuName.c_str());

    // Carries the resolved position and size, never CW_USEDEFAULT, and the style with its show
    // bits still in place.
    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parentHandle;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // A top-level or sizeable window is asked its size limits before anything else.
    if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
        askMinMax(w);
        if (!(w = findLive(h)))
            return nullptr;
    }
    // A zero answer refuses the window, which is already in the table and linked, so it has to be
    // taken down by destroyTree.
    if (!send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (Window* gone = find(h))
            destroyTree(gone);
        return nullptr;
    }
    if (!(w = findLive(h)))
        return nullptr;
    // Done before WM_CREATE so that its handler finds the real client area rather than the whole
    // window rectangle set above.
    recalcClient(w);
    // Here only -1 refuses; zero, unlike for WM_NCCREATE, means go on.
    if (send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (Window* gone = find(h))
            destroyTree(gone);
        return nullptr;
    }
    if (!(w = findLive(h)))
        return nullptr;
    traceCreated(w);
    send(w, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if ((w = findLive(h)) != nullptr)
        send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
    if (!(w = findLive(h)))
        return nullptr;
    if (child && !(exStyle & WS_EX_NOPARENTNOTIFY))
        send(w->parent, WM_PARENTNOTIFY, MAKELPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(h));
    if (!findLive(h))
        return nullptr;
    if (style & WS_MINIMIZE)
        ShowWindow(h, SW_SHOWMINNOACTIVE);
    else if (style & WS_MAXIMIZE)
        ShowWindow(h, SW_SHOWMAXIMIZED);
    if ((style & WS_VISIBLE) && findLive(h))
        ShowWindow(h, SW_SHOW);
    return findLive(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = findLive(hwnd);
    if (!w || isDesktop(w))
        return FALSE;
    // Owned windows go first.
    std::vector<HWND> owned;
    for (auto& [key, other] : state().windows)
        if (other->owner == w && !other->destroying)
            owned.push_back(other->hwnd);
    // The list was collected first because each of these calls erases entries from the table being
    // walked. A handle that has died meanwhile makes its call return FALSE.
    for (HWND o : owned)
        DestroyWindow(o);
    w = findLive(hwnd);
    if (!w)
        return TRUE;
    if (w->style & WS_VISIBLE) {
        // A child is hidden as by ShowWindow, and told so.
        if (w->style & WS_CHILD) {
            send(w, WM_SHOWWINDOW, FALSE, 0);
            if (!(w = findLive(hwnd)))
                return TRUE;
        }
        // The region has to be taken while the window still counts as visible; it is then used to
        // restore or repaint what lay beneath.
        Region was = visibleRegion(w, Area::Window, false, true);
        w->style &= ~WS_VISIBLE;
        if (!restoreSavedBits(w, was))
            exposeBelow(w, was);
    }
    discardSavedBits(w);
    auto& s = state();
    // Capture is dropped if it is held by this window or anything inside it, so it does not
    // outlive the tree.
    if (Window* cap = find(s.capture); cap && (cap == w || isAncestor(w, cap)))
        s.capture = nullptr;
    if (s.active == hwnd) {
        activateAnother(w);
        // Covers the case where no other window took over the activation.
        if (s.active == hwnd)
            s.active = nullptr;
    }
    // Focus inside the dying tree moves to the parent, or to nothing if the parent is the desktop
    // or is being destroyed too.
    if (Window* f = find(s.focus); f && (f == w || isAncestor(w, f)))
        setFocusTo(w->parent && !isDesktop(w->parent) && !w->parent->destroying ? w->parent->hwnd
                                                                                : nullptr);
    w = find(hwnd);
    if (!w)
        return TRUE;
    if ((w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
        send(w->parent, WM_PARENTNOTIFY, MAKELPARAM(WM_DESTROY, w->id),
             reinterpret_cast<LPARAM>(hwnd));
    // The parent's handler may have destroyed the window already, hence one more lookup.
    if ((w = find(hwnd)) != nullptr)
        destroyTree(w);
    return TRUE;
}
