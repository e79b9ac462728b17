#include "dc.h"
#include "fonts.h"

#include <algorithm>

namespace platform::gdi {
namespace {

Region intersectRegions(const Region& a, const Region& b) {
    Region out;
    for (const RECT& r : b) {
        Region part = regionIntersect(a, r);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace

Target::Target(DC& dc) {
    RECT whole{0, 0, 0, 0};
    if (dc.kind == DCKind::Display) {
        surface_ = &screen().surface;
        display_ = true;
        whole = RECT{0, 0, surface_->width, surface_->height};
        bool onSurface = std::all_of(dc.visible.begin(), dc.visible.end(), [&](const RECT& r) {
            return !rectEmpty(r) && rectCovers(whole, r);
        });
        if (onSurface)
            clip_ = &dc.visible;
        else
            own_ = regionIntersect(dc.visible, whole);
    } else {
        Bitmap* b = dc.s.bitmap.get();
        if (!b) {
            surface_ = &none_;
            return;
        }
        surface_ = &b->pixels;
        mono_ = b->bitsPixel == 1;
        whole = RECT{0, 0, surface_->width, surface_->height};
        if (!rectEmpty(whole))
            own_ = Region{whole};
    }
    if (dc.s.appClip) {
        own_ = intersectRegions(*clip_, regionOffset(*dc.s.appClip, dc.origin.x, dc.origin.y));
        clip_ = &own_;
    }
    bounds_ = regionBounds(*clip_);
    dx_ = clampCoord(static_cast<long long>(dc.s.viewport.x) + dc.origin.x);
    dy_ = clampCoord(static_cast<long long>(dc.s.viewport.y) + dc.origin.y);
}

Target::Target(Surface& surface) : surface_(&surface) {
    RECT whole{0, 0, surface.width, surface.height};
    if (!rectEmpty(whole))
        own_ = Region{whole};
    bounds_ = regionBounds(own_);
}

Target::~Target() {
    if (display_ && !rectEmpty(touched_))
        screen().markDirty(touched_);
}

std::uint32_t Target::pixel(COLORREF c) const {
    std::uint32_t p = pixelFromColorref(c & 0xFFFFFF);
    if (!mono_)
        return p;
    int lum = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    return lum >= 128 ? 0xFFFFFFu : 0u;
}

void Target::touch(const RECT& r) {
    touched_ = rectUnion(touched_, r);
}

void Target::limit(const RECT& r) {
    own_ = regionIntersect(*clip_, r);
    clip_ = &own_;
    bounds_ = regionBounds(own_);
}

const Pen& currentPen(const DC& dc) {
    static const Pen black{};
    return dc.s.pen ? *dc.s.pen : black;
}

const Brush* currentBrush(const DC& dc) {
    static const Brush white{BS_SOLID, RGB(255, 255, 255), 0};
    if (!dc.s.brush)
        return &white;
    return dc.s.brush->style == BS_NULL ? nullptr : dc.s.brush.get();
}

Font& currentFont(DC& dc) {
    if (!dc.s.font) {
        makeStockObjects();
        dc.s.fontHandle = handles().stock[SYSTEM_FONT];
        dc.s.font = findAs<Font>(dc.s.fontHandle);
    }
    return *dc.s.font;
}

RealFont& realFont(Font& font) {
    if (!font.real)
        font.real = RealFont::realize(font.log);
    return *font.real;
}

} // namespace platform::gdi
