// Which part of the screen a window may draw on: its rectangle, cut to its ancestors' client
// areas, minus the windows above it and, when asked, minus its children.
#include "wm.h"

namespace platform::wm {

Region visibleRegion(const Window* w, Area area, bool clipChildren, bool strict) {
    if (!w || !visibleChain(w))
        return {};
    RECT base = area == Area::Client ? clientScreenRect(w) : windowScreenRect(w);
    Region r;
    regionAdd(r, base);
    if (area == Area::Frame)
        r = regionSubtract(r, clientScreenRect(w));
    for (const Window* cur = w; cur->parent; cur = cur->parent) {
        const Window* p = cur->parent;
        r = regionIntersect(r, clientScreenRect(p));
        bool clipSiblings = strict || isDesktop(p) || (cur->style & WS_CLIPSIBLINGS);
        if (clipSiblings) {
            for (const Window* s : p->children) {
                if (s == cur)
                    break;
                if (s->style & WS_VISIBLE)
                    r = regionSubtract(r, windowScreenRect(s));
            }
        }
        if (r.empty())
            return r;
    }
    if (clipChildren && !(w->style & WS_MINIMIZE))
        for (const Window* c : w->children)
            if (c->style & WS_VISIBLE)
                r = regionSubtract(r, windowScreenRect(c));
    return r;
}

} // namespace platform::wm
