// Mouse tracking on the frame: caption boxes (pressed while held, the command on release over
// the box), moving by the caption and sizing by the border. The window follows the mouse.
#include "frame/nonclient.h"
#include "menus/menubar_hook.h"
#include "queue.h"

#include "win/gdi.h"

#include <algorithm>

namespace platform::wm {
namespace {

bool isButtonUp(UINT m) {
    return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP;
}
bool isMove(UINT m) {
    return m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE;
}

// Runs until the left button is let go; calls `moved` for every pointer position. Esc
// cancels (returns false).
template <typename F> bool followMouse(F moved, bool paint = true) {
    while (true) {
        MSG m;
        if (!takeTrackingInput(m, 55, paint)) {
            if (!(state().asyncKeys[VK_LBUTTON] & 0x80))
                return true;
            continue;
        }
        if (isMove(m.message))
            moved(m.pt);
        else if (isButtonUp(m.message)) {
            moved(m.pt);
            return true;
        } else if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && m.wParam == VK_ESCAPE)
            return false;
    }
}

// Windows 95 drags an outline, not the window: the inverted frame shows where it will go, and
// the window moves (and everything repaints) once, when the button is let go.
void invertOutline(const RECT& r) {
    HDC dc = GetDC(nullptr);
    if (!dc)
        return;
    constexpr int t = 3;
    RECT strips[4] = {{r.left, r.top, r.right, r.top + t},
                      {r.left, r.bottom - t, r.right, r.bottom},
                      {r.left, r.top + t, r.left + t, r.bottom - t},
                      {r.right - t, r.top + t, r.right, r.bottom - t}};
    for (const RECT& s : strips)
        if (s.right > s.left && s.bottom > s.top)
            InvertRect(dc, &s);
    ReleaseDC(nullptr, dc);
}

// The outline on the screen of a window rectangle given in its parent's coordinates.
RECT onScreen(HWND hwnd, const RECT& r) {
    Window* w = findLive(hwnd);
    if (!w || !w->parent)
        return r;
    POINT o = clientOrigin(w->parent);
    return rectOffset(r, o.x, o.y);
}

class Outline {
  public:
    explicit Outline(HWND hwnd) : hwnd_(hwnd) {}
    ~Outline() { hide(); }
    void show(const RECT& r) {
        hide();
        shown_ = onScreen(hwnd_, r);
        invertOutline(shown_);
        visible_ = true;
    }
    void hide() {
        if (visible_)
            invertOutline(shown_);
        visible_ = false;
    }

  private:
    HWND hwnd_;
    RECT shown_{};
    bool visible_ = false;
};

PressedBox boxFor(int hit) {
    return hit == HTMINBUTTON   ? PressedBox::Minimize
           : hit == HTMAXBUTTON ? PressedBox::Maximize
                                : PressedBox::Close;
}

RECT boxRect(const Window* w, int hit) {
    NcLayout l = ncLayout(w);
    RECT r = hit == HTMINBUTTON ? l.minBox : hit == HTMAXBUTTON ? l.maxBox : l.closeBox;
    RECT wr = windowScreenRect(w);
    return rectOffset(r, wr.left, wr.top);
}

bool boxEnabled(const Window* w, int hit) {
    if (hit == HTMINBUTTON)
        return (w->style & (WS_MINIMIZEBOX | WS_MINIMIZE)) != 0;
    if (hit == HTMAXBUTTON)
        return (w->style & WS_MAXIMIZEBOX) != 0;
    return closeAllowed(w);
}

UINT boxCommand(const Window* w, int hit) {
    if (hit == HTCLOSE)
        return SC_CLOSE;
    if (hit == HTMINBUTTON)
        return (w->style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
    return (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
}

} // namespace

bool closeAllowed(const Window* w) {
    if (w->cls && (w->cls->style & CS_NOCLOSE))
        return false;
    return !(menuHooks().closeGreyed && menuHooks().closeGreyed(w->hwnd));
}

void trackCaptionBox(HWND hwnd, int hit) {
    Window* w = findLive(hwnd);
    if (!w || !boxEnabled(w, hit))
        return;
    HWND oldCapture = SetCapture(hwnd);
    w->pressed = boxFor(hit);
    drawFrame(w);
    bool over = true;
    bool done = followMouse([&](POINT p) {
        Window* x = findLive(hwnd);
        if (!x)
            return;
        bool nowOver = rectContains(boxRect(x, hit), p.x, p.y);
        if (nowOver != over) {
            over = nowOver;
            x->pressed = over ? boxFor(hit) : PressedBox::None;
            drawFrame(x);
        }
    });
    if (!(w = findLive(hwnd)))
        return;
    if (GetCapture() == hwnd)
        SetCapture(findLive(oldCapture) ? oldCapture : nullptr);
    w->pressed = PressedBox::None;
    drawFrame(w);
    if (done && over)
        send(w, WM_SYSCOMMAND, boxCommand(w, hit), 0);
}

void trackMove(HWND hwnd, POINT start) {
    Window* w = findLive(hwnd);
    if (!w)
        return;
    RECT orig = w->rect;
    RECT now = orig;
    HWND oldCapture = SetCapture(hwnd);
    send(w, WM_ENTERSIZEMOVE, 0, 0);
    bool done;
    {
        paintPending(); // everything drawn before the outline goes over it
        Outline outline(hwnd);
        outline.show(now);
        done = followMouse(
            [&](POINT p) {
                now = rectOffset(orig, p.x - start.x, p.y - start.y);
                outline.show(now);
            },
            false);
    }
    if (!findLive(hwnd))
        return;
    if (done && (now.left != orig.left || now.top != orig.top))
        SetWindowPos(hwnd, nullptr, now.left, now.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetCapture() == hwnd)
        SetCapture(findLive(oldCapture) ? oldCapture : nullptr);
    send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void trackSize(HWND hwnd, int hit, POINT start) {
    Window* w = findLive(hwnd);
    if (!w)
        return;
    RECT orig = w->rect;
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {screenWidth() + 8, screenHeight() + 8};
    mmi.ptMaxSize = mmi.ptMaxTrackSize;
    send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT || hit == HTGROWBOX;
    bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    bool bottom =
        hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT || hit == HTGROWBOX;
    HWND oldCapture = SetCapture(hwnd);
    send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    RECT now = orig;
    auto apply = [&](POINT p) {
        int dx = p.x - start.x;
        int dy = p.y - start.y;
        RECT r = orig;
        auto clampW = [&](int wdt) {
            return std::clamp(wdt, mmi.ptMinTrackSize.x,
                              std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        };
        auto clampH = [&](int hgt) {
            return std::clamp(hgt, mmi.ptMinTrackSize.y,
                              std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        };
        if (left)
            r.left = r.right - clampW(orig.right - (orig.left + dx));
        if (right)
            r.right = r.left + clampW(orig.right + dx - orig.left);
        if (top)
            r.top = r.bottom - clampH(orig.bottom - (orig.top + dy));
        if (bottom)
            r.bottom = r.top + clampH(orig.bottom + dy - orig.top);
        now = r;
    };
    bool done;
    {
        paintPending();
        Outline outline(hwnd);
        outline.show(now);
        done = followMouse(
            [&](POINT p) {
                apply(p);
                outline.show(now);
            },
            false);
    }
    if (!findLive(hwnd))
        return;
    if (done && !EqualRect(&now, &orig))
        SetWindowPos(hwnd, nullptr, now.left, now.top, now.right - now.left, now.bottom - now.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetCapture() == hwnd)
        SetCapture(findLive(oldCapture) ? oldCapture : nullptr);
    send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace platform::wm
