// Mouse tracking on a scroll bar, with the WM_VSCROLL / WM_HSCROLL codes as Windows sends
// them: a line or page code at once and again while held (after a short delay, then once per
// tick), SB_THUMBTRACK while the thumb is dragged and SB_THUMBPOSITION where it is let go,
// and SB_ENDSCROLL at the end. The bar itself does not move; the program sets the position.
#include "controls/scrollbar.h"
#include "frame/nonclient.h"
#include "queue.h"

#include "frame/draw3d.h"
#include "win/gdi.h"

namespace platform::wm {
namespace {

constexpr std::uint64_t firstRepeatMs = 330;
constexpr std::uint64_t repeatMs = 55;

struct Tracked {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    bool vertical = true;
    HWND target = nullptr; // who receives the messages
    UINT msg = WM_VSCROLL;
};

ScrollBarState* stateOf(const Tracked& t) {
    Window* w = findLive(t.hwnd);
    if (!w)
        return nullptr;
    settleScrollBars(w);
    return t.bar == SB_HORZ ? &w->hbar : &w->vbar;
}

// The bar's rectangle on the screen.
RECT barScreenRect(const Tracked& t) {
    Window* w = findLive(t.hwnd);
    if (!w)
        return {};
    if (t.bar == SB_CTL)
        return clientScreenRect(w);
    RECT wr = windowScreenRect(w);
    NcLayout l = ncLayout(w);
    return rectOffset(t.bar == SB_VERT ? l.vscroll : l.hscroll, wr.left, wr.top);
}

void notify(const Tracked& t, int code, int pos) {
    Window* target = findLive(t.target);
    if (!target)
        return;
    auto ctl = t.bar == SB_CTL ? reinterpret_cast<std::uintptr_t>(t.hwnd) : 0;
    // 16-bit packing: the position in the low word, the control in the bits above.
    LPARAM lp =
        static_cast<LPARAM>((static_cast<std::uintptr_t>(static_cast<WORD>(pos))) | (ctl << 16));
    send(target, t.msg, static_cast<WPARAM>(code), lp);
}

void drawTracked(const Tracked& t, ScrollPart pressed, const int* thumbPos) {
    Window* w = findLive(t.hwnd);
    ScrollBarState* s = stateOf(t);
    if (!w || !s || !visibleChain(w))
        return;
    RECT sr = barScreenRect(t);
    HDC dc = t.bar == SB_CTL ? GetDC(t.hwnd) : frameDC(w);
    if (!dc)
        return;
    POINT o = t.bar == SB_CTL ? clientOrigin(w)
                              : POINT{windowScreenRect(w).left, windowScreenRect(w).top};
    RECT local = rectOffset(sr, -o.x, -o.y);
    drawScrollBar(dc, scrollGeometry(local, t.vertical, *s, thumbPos), *s, pressed,
                  !(w->style & WS_DISABLED));
    if (t.bar == SB_CTL)
        ReleaseDC(t.hwnd, dc);
    else
        releaseFrameDC(dc);
}

bool isButtonUp(UINT m) {
    return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP;
}
bool isMove(UINT m) {
    return m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE;
}

int codeFor(ScrollPart p) {
    switch (p) {
    case ScrollPart::Arrow1:
        return SB_LINEUP;
    case ScrollPart::Arrow2:
        return SB_LINEDOWN;
    case ScrollPart::Page1:
        return SB_PAGEUP;
    case ScrollPart::Page2:
        return SB_PAGEDOWN;
    default:
        return -1;
    }
}

void trackRepeat(const Tracked& t, ScrollPart part, POINT pt) {
    int code = codeFor(part);
    notify(t, code, 0);
    drawTracked(t, part, nullptr);
    std::uint64_t next = now() + firstRepeatMs;
    bool over = true;
    while (true) {
        std::uint64_t n = now();
        auto wait =
            static_cast<std::uint32_t>(next > n ? std::min<std::uint64_t>(next - n, 55) : 0);
        MSG m;
        if (takeTrackingInput(m, wait)) {
            if (isButtonUp(m.message))
                break;
            if (isMove(m.message))
                pt = m.pt;
            if (!(state().asyncKeys[VK_LBUTTON] & 0x80) && state().input.empty() &&
                state().hostPending.empty())
                break;
            continue;
        }
        ScrollBarState* s = stateOf(t);
        if (!s || !findLive(t.hwnd))
            return;
        if (now() < next)
            continue;
        RECT sr = barScreenRect(t);
        ScrollPart under = scrollPartAt(scrollGeometry(sr, t.vertical, *s), pt);
        bool nowOver = under == part;
        if (nowOver)
            notify(t, code, 0);
        if (nowOver != over)
            drawTracked(t, nowOver ? part : ScrollPart::None, nullptr);
        over = nowOver;
        next = now() + repeatMs;
    }
}

void trackThumb(const Tracked& t, POINT pt) {
    ScrollBarState* s = stateOf(t);
    if (!s)
        return;
    RECT sr = barScreenRect(t);
    ScrollGeometry g = scrollGeometry(sr, t.vertical, *s);
    int grab = (t.vertical ? pt.y - g.thumb.top : pt.x - g.thumb.left);
    int pos = s->pos;
    drawTracked(t, ScrollPart::Thumb, &pos);
    while (true) {
        MSG m;
        if (!takeTrackingInput(m, 55)) {
            if (!(state().asyncKeys[VK_LBUTTON] & 0x80))
                break;
            continue;
        }
        if (isButtonUp(m.message))
            break;
        if (!isMove(m.message))
            continue;
        s = stateOf(t);
        if (!s)
            return;
        g = scrollGeometry(barScreenRect(t), t.vertical, *s);
        int start = (t.vertical ? m.pt.y : m.pt.x) - grab;
        int newPos = scrollPosFromThumb(g, *s, start);
        if (newPos != pos) {
            pos = newPos;
            drawTracked(t, ScrollPart::Thumb, &pos);
            notify(t, SB_THUMBTRACK, pos);
        }
    }
    notify(t, SB_THUMBPOSITION, pos);
}

} // namespace

void trackScrollBar(HWND hwnd, int bar, POINT pt) {
    Window* w = findLive(hwnd);
    if (!w)
        return;
    Tracked t;
    t.hwnd = hwnd;
    t.bar = bar;
    t.vertical = bar == SB_CTL ? (w->style & SBS_VERT) != 0 : bar == SB_VERT;
    t.msg = t.vertical ? WM_VSCROLL : WM_HSCROLL;
    t.target = bar == SB_CTL ? (w->parent ? w->parent->hwnd : nullptr) : hwnd;
    ScrollBarState* s = stateOf(t);
    if (!s)
        return;
    ScrollPart part = scrollPartAt(scrollGeometry(barScreenRect(t), t.vertical, *s), pt);
    if (part == ScrollPart::None)
        return;
    HWND oldCapture = SetCapture(hwnd);
    if (part == ScrollPart::Thumb)
        trackThumb(t, pt);
    else
        trackRepeat(t, part, pt);
    if (findLive(hwnd)) {
        notify(t, SB_ENDSCROLL, 0);
        if (GetCapture() == hwnd)
            SetCapture(findLive(oldCapture) ? oldCapture : nullptr);
        drawTracked(t, ScrollPart::None, nullptr);
    }
}

namespace {

LRESULT scrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = findLive(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_CREATE:
        w->vbar = ScrollBarState{0, 0, 0, 0, 0};
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc) {
            RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
            drawScrollBar(dc, scrollGeometry(r, (w->style & SBS_VERT) != 0, w->vbar), w->vbar,
                          ScrollPart::None, !(w->style & WS_DISABLED));
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &p);
        trackScrollBar(hwnd, SB_CTL, p);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void registerScrollBarClass() {
    WNDCLASS wc{};
    wc.style = CS_PARENTDC;
    wc.lpfnWndProc = scrollBarProc;
    wc.lpszClassName = "scrollbar";
    RegisterClass(&wc);
}

} // namespace platform::wm
