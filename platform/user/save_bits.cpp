// CS_SAVEBITS: menus and message boxes come and go without making the windows below repaint.
// Programs that do their drawing outside WM_PAINT rely on it.
#include "wm.h"

#include "platform/screen.h"

#include <algorithm>

namespace platform::wm {

namespace {

bool savesBits(const Window* w) {
    return w->cls && (w->cls->style & CS_SAVEBITS) && isTopLevel(w);
}

RECT onScreen(RECT r) {
    const Surface& surface = screen().surface;
    return rectIntersect(r, RECT{0, 0, surface.width, surface.height});
}

// Whether drawer's top-level window lies above w's, so that its drawing cannot reach under w.
bool above(const Window* drawer, const Window* w) {
    const Window* top = topLevelOf(const_cast<Window*>(drawer));
    for (const Window* c : state().desktop->children) {
        if (c == w)
            return false;
        if (c == top)
            return true;
    }
    return false;
}

} // namespace

void saveBitsUnder(Window* w) {
    auto& saved = state().savedBits;
    saved.erase(w->hwnd);
    if (!savesBits(w))
        return;
    const RECT r = onScreen(windowScreenRect(w));
    if (rectEmpty(r))
        return;
    const Surface& surface = screen().surface;
    SavedBits bits{r, {}};
    bits.pixels.reserve(static_cast<std::size_t>(r.right - r.left) * (r.bottom - r.top));
    for (int y = r.top; y < r.bottom; ++y)
        bits.pixels.insert(bits.pixels.end(), surface.row(y) + r.left, surface.row(y) + r.right);
    saved.emplace(w->hwnd, std::move(bits));
}

bool restoreSavedBits(Window* w, const Region& area) {
    auto& saved = state().savedBits;
    auto it = saved.find(w->hwnd);
    if (it == saved.end())
        return false;
    const SavedBits bits = std::move(it->second);
    saved.erase(it);
    const RECT now = onScreen(windowScreenRect(w));
    if (!EqualRect(&now, &bits.rect))
        return false;
    Surface& surface = screen().surface;
    const int width = bits.rect.right - bits.rect.left;
    for (const RECT& a : area) {
        const RECT r = rectIntersect(a, bits.rect);
        if (rectEmpty(r))
            continue;
        for (int y = r.top; y < r.bottom; ++y) {
            const auto from = bits.pixels.begin() +
                              static_cast<std::ptrdiff_t>(y - bits.rect.top) * width +
                              (r.left - bits.rect.left);
            std::copy(from, from + (r.right - r.left), surface.row(y) + r.left);
        }
        screen().markDirty(r);
    }
    return true;
}

void discardSavedBits(const Window* w) {
    state().savedBits.erase(w->hwnd);
}

void discardSavedBitsOver(const Window* drawer, const RECT& screenArea) {
    auto& saved = state().savedBits;
    for (auto it = saved.begin(); it != saved.end();) {
        const Window* owner = find(it->first);
        const bool own = owner && drawer &&
                         (drawer == owner || isAncestor(owner, drawer) || above(drawer, owner));
        if (!own && !rectEmpty(rectIntersect(it->second.rect, screenArea)))
            it = saved.erase(it);
        else
            ++it;
    }
}

} // namespace platform::wm
