// The window table and the small queries every other file asks of it.
#include "wm.h"

#include "platform/host.h"
#include "platform/screen.h"

#include <cctype>

namespace platform::wm {

UserState& makeState() {
    static UserState s;
    madeState = &s;
    return s;
}

Window* find(HWND hwnd) {
    if (hwnd == nullptr)
        return nullptr;
    auto& s = state();
    if (hwnd == s.lastFound)
        return s.lastWindow;
    auto it = s.windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    if (it == s.windows.end())
        return nullptr;
    s.lastFound = hwnd;
    s.lastWindow = it->second.get();
    return s.lastWindow;
}

void tableChanged() {
    state().lastFound = nullptr;
    state().lastWindow = nullptr;
}

Window* findLive(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !w->destroying ? w : nullptr;
}

// Handles stay below 0x10000, so a window fits the 16-bit halves of a message parameter as
// the program's code expects; values are reused only after the whole range has gone round.
HWND newHandle() {
    auto& s = state();
    for (int tries = 0; tries < 0x8000; ++tries) {
        std::uintptr_t v = s.nextHandle;
        s.nextHandle = s.nextHandle + 2 > 0xFFFE ? 0x80 : s.nextHandle + 2;
        if (!s.windows.contains(v))
            return reinterpret_cast<HWND>(v);
    }
    return nullptr;
}

bool isDesktop(const Window* w) {
    return w && w == state().desktop;
}

bool isTopLevel(const Window* w) {
    return w && w->parent && isDesktop(w->parent);
}

Window* topLevelOf(Window* w) {
    while (w && w->parent && !isDesktop(w->parent))
        w = w->parent;
    return isDesktop(w) ? nullptr : w;
}

bool isAncestor(const Window* ancestor, const Window* w) {
    for (const Window* p = w ? w->parent : nullptr; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

bool visibleChain(const Window* w) {
    for (; w; w = w->parent) {
        if (!(w->style & WS_VISIBLE))
            return false;
        if (w->parent && (w->parent->style & WS_MINIMIZE))
            return false;
    }
    return true;
}

bool enabledChain(const Window* w) {
    for (; w && !isDesktop(w); w = w->parent)
        if (w->style & WS_DISABLED)
            return false;
    return true;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Mostly the same bytes: only those that differ are folded.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && std::tolower(static_cast<unsigned char>(a[i])) !=
                                std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

POINT clientOrigin(const Window* w) {
    POINT p{0, 0};
    for (; w && w->parent; w = w->parent) {
        p.x += w->client.left;
        p.y += w->client.top;
    }
    return p;
}

RECT windowScreenRect(const Window* w) {
    if (!w->parent)
        return w->rect;
    POINT o = clientOrigin(w->parent);
    return rectOffset(w->rect, o.x, o.y);
}

RECT clientScreenRect(const Window* w) {
    if (!w->parent)
        return w->client;
    POINT o = clientOrigin(w->parent);
    return rectOffset(w->client, o.x, o.y);
}

int screenWidth() {
    return screen().surface.width;
}
int screenHeight() {
    return screen().surface.height;
}

std::uint64_t now() {
    return hostInstalled() ? host().milliseconds() : 0;
}

void linkAtTop(Window* w) {
    auto& list = w->parent->children;
    std::size_t at = 0;
    // Topmost windows stay above the others.
    if (!(w->exStyle & WS_EX_TOPMOST))
        while (at < list.size() && (list[at]->exStyle & WS_EX_TOPMOST))
            ++at;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), w);
}

void linkAtBottom(Window* w) {
    auto& list = w->parent->children;
    std::size_t at = list.size();
    if (w->exStyle & WS_EX_TOPMOST)
        while (at > 0 && !(list[at - 1]->exStyle & WS_EX_TOPMOST))
            --at;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), w);
}

void unlink(Window* w) {
    if (!w->parent)
        return;
    auto& list = w->parent->children;
    std::erase(list, w);
}

} // namespace platform::wm
