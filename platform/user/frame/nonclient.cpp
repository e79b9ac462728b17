// Non-client layout and hit testing.
#include "frame/nonclient.h"
#include "menus/menubar_hook.h"

#include <algorithm>

namespace platform::wm {
namespace {

constexpr int captionBand = 18; // the coloured band; one face-coloured row follows it
constexpr int boxWidth = 16;
constexpr int boxHeight = 14;

bool inside(const RECT& r, POINT p) {
    return !rectEmpty(r) && rectContains(r, p.x, p.y);
}

} // namespace

NcLayout ncLayoutFor(const Window* w, DWORD style, DWORD exStyle, int width, int height) {
    NcLayout l;
    if (style & WS_MINIMIZE) {
        l.frame = 3;
        l.caption = {3, 3, width - 3, height - 3};
        int top = l.caption.top + (l.caption.bottom - l.caption.top - boxHeight) / 2;
        l.closeBox = {l.caption.right - 2 - boxWidth, top, l.caption.right - 2, top + boxHeight};
        l.maxBox = {l.closeBox.left - 2 - boxWidth, top, l.closeBox.left - 2, top + boxHeight};
        l.minBox = {l.maxBox.left - boxWidth, top, l.maxBox.left, top + boxHeight};
        l.sysBox = {l.caption.left + 1, l.caption.top + 1, l.caption.left + 17, l.caption.top + 17};
        l.client = {0, 0, 0, 0};
        return l;
    }
    if (style & WS_THICKFRAME) {
        l.frame = GetSystemMetrics(SM_CXFRAME);
        l.sizing = !(style & WS_MAXIMIZE);
    } else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME)) {
        l.frame = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (style & WS_BORDER) {
        l.frame = GetSystemMetrics(SM_CXBORDER);
    }
    int f = l.frame;
    int y = f;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        // Tool windows have the small caption: 15 with its line, boxes of 12 x 10.
        bool tool = exStyle & WS_EX_TOOLWINDOW;
        int band = tool ? GetSystemMetrics(SM_CYSMCAPTION) - 1 : captionBand;
        int bw = tool ? 12 : boxWidth;
        int bh = tool ? 10 : boxHeight;
        l.caption = {f, f, width - f, f + band};
        y = f + GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
        int top = f + 2;
        if (style & WS_SYSMENU) {
            l.closeBox = {width - f - 2 - bw, top, width - f - 2, top + bh};
            if ((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !(exStyle & WS_EX_TOOLWINDOW)) {
                l.maxBox = {l.closeBox.left - 2 - boxWidth, top, l.closeBox.left - 2,
                            top + boxHeight};
                l.minBox = {l.maxBox.left - boxWidth, top, l.maxBox.left, top + boxHeight};
            }
            if (!(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW)))
                l.sysBox = {f + 1, f + 1, f + 17, f + 17};
        }
    }
    if (!(style & WS_CHILD) && w && w->menu && menuHooks().barHeight) {
        int h = menuHooks().barHeight(w->hwnd, w->menu, width - 2 * f);
        if (h > 0) {
            l.menuBar = {f, y, width - f, y + h};
            y += h;
        }
    }
    RECT c{f, y, width - f, height - f};
    if (exStyle & WS_EX_CLIENTEDGE) {
        c.left += 2;
        c.top += 2;
        c.right -= 2;
        c.bottom -= 2;
    }
    int sb = GetSystemMetrics(SM_CXVSCROLL);
    bool v = (style & WS_VSCROLL) && c.right - c.left >= sb;
    bool h = (style & WS_HSCROLL) && c.bottom - c.top >= sb;
    if (v)
        c.right -= sb;
    if (h)
        c.bottom -= sb;
    if (c.right < c.left)
        c.right = c.left;
    if (c.bottom < c.top)
        c.bottom = c.top;
    if (v)
        l.vscroll = {c.right, c.top, c.right + sb, c.bottom};
    if (h)
        l.hscroll = {c.left, c.bottom, c.right, c.bottom + sb};
    if (v && h)
        l.grip = {c.right, c.bottom, c.right + sb, c.bottom + sb};
    l.client = c;
    return l;
}

NcLayout ncLayout(const Window* w) {
    return ncLayoutFor(w, w->style, w->exStyle, w->rect.right - w->rect.left,
                       w->rect.bottom - w->rect.top);
}

NcLayout captionLayout(const Window* w) {
    NcLayout l = ncLayoutFor(nullptr, w->style, w->exStyle, w->rect.right - w->rect.left,
                             w->rect.bottom - w->rect.top);
    l.menuBar = l.vscroll = l.hscroll = l.grip = l.client = RECT{};
    return l;
}

// The close, maximise and minimise boxes of the caption (0 for none of them).
static int captionBoxAt(const NcLayout& l, POINT p) {
    if (inside(l.closeBox, p))
        return HTCLOSE;
    if (inside(l.maxBox, p))
        return HTMAXBUTTON;
    if (inside(l.minBox, p))
        return HTMINBUTTON;
    return 0;
}

int ncHitTest(const Window* w, POINT sp) {
    RECT wr = windowScreenRect(w);
    if (!rectContains(wr, sp.x, sp.y))
        return HTNOWHERE;
    POINT p{sp.x - wr.left, sp.y - wr.top};
    NcLayout l = ncLayout(w);
    int width = wr.right - wr.left;
    int height = wr.bottom - wr.top;
    if (w->style & WS_MINIMIZE) {
        int box = captionBoxAt(l, p);
        return box ? box : HTCAPTION;
    }
    if (inside(l.client, p))
        return HTCLIENT;
    if (inside(l.vscroll, p))
        return HTVSCROLL;
    if (inside(l.hscroll, p))
        return HTHSCROLL;
    if (inside(l.grip, p))
        return l.sizing ? HTGROWBOX : HTNOWHERE;
    if (inside(l.menuBar, p))
        return HTMENU;
    if (inside(l.caption, p)) {
        if (int box = captionBoxAt(l, p))
            return box;
        if (inside(l.sysBox, p))
            return HTSYSMENU;
        return HTCAPTION;
    }
    if (l.sizing) {
        int f = l.frame;
        int corner = GetSystemMetrics(SM_CYCAPTION) + f;
        if (p.x < f) {
            if (p.y < corner)
                return HTTOPLEFT;
            if (p.y >= height - corner)
                return HTBOTTOMLEFT;
            return HTLEFT;
        }
        if (p.x >= width - f) {
            if (p.y < corner)
                return HTTOPRIGHT;
            if (p.y >= height - corner)
                return HTBOTTOMRIGHT;
            return HTRIGHT;
        }
        if (p.y < f) {
            if (p.x < corner)
                return HTTOPLEFT;
            if (p.x >= width - corner)
                return HTTOPRIGHT;
            return HTTOP;
        }
        if (p.y >= height - f) {
            if (p.x < corner)
                return HTBOTTOMLEFT;
            if (p.x >= width - corner)
                return HTBOTTOMRIGHT;
            return HTBOTTOM;
        }
    }
    return l.frame > 0 ? HTBORDER : HTNOWHERE;
}

RECT iconicRect(Window* w) {
    auto& slots = state().iconSlots;
    if (w->iconSlot < 0) {
        std::size_t i = 0;
        while (i < slots.size() && slots[i] != nullptr)
            ++i;
        if (i == slots.size())
            slots.push_back(nullptr);
        slots[i] = w->hwnd;
        w->iconSlot = static_cast<int>(i);
    }
    int cx = GetSystemMetrics(SM_CXMINIMIZED);
    int cy = GetSystemMetrics(SM_CYMINIMIZED);
    int perRow = std::max(1, screenWidth() / cx);
    int col = w->iconSlot % perRow;
    int row = w->iconSlot / perRow;
    int top = screenHeight() - cy * (row + 1);
    if (!isTopLevel(w) && w->parent)
        top = (w->parent->client.bottom - w->parent->client.top) - cy * (row + 1);
    return {col * cx, top, col * cx + cx, top + cy};
}

void releaseIconSlot(Window* w) {
    auto& slots = state().iconSlots;
    if (w->iconSlot >= 0 && static_cast<std::size_t>(w->iconSlot) < slots.size())
        slots[static_cast<std::size_t>(w->iconSlot)] = nullptr;
    w->iconSlot = -1;
}

} // namespace platform::wm
