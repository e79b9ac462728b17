/*
 * Holds the screen's pixels and records which areas have changed. Drawing code reports through
 * markDirty, which feeds both the list emptied by takeDirty and the watches that tell whether an
 * area stayed as it was.
 */
#include "platform/screen.h"
#include "platform/screen_watch.h"

#include <algorithm>

namespace platform {

void Surface::resize(int w, int h, std::uint32_t fill, Rows rows) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    stride = width;
    if (rows == Rows::Spread) {
        constexpr int line = 16; // pixels in 64 bytes
        int lines = (width + line - 1) / line;
        // An odd count of lines keeps the pixels of a column from sharing a few cache sets. A
        // width of 640 is 40 lines, so the stride becomes 41 lines or 656 pixels.
        if (lines % 2 == 0)
            ++lines;
        stride = lines * line;
    }
    pixels.assign(static_cast<std::size_t>(stride) * height, fill);
}

Screen& screen() {
    static Screen instance;
    return instance;
}

void Screen::create(int width, int height) {
    surface.resize(width, height, DESKTOP_PIXEL, Surface::Rows::Spread);
    dirty_.clear();
    for (Watch& w : watches_)
        w.touched = true; // every pixel is new
    markDirty({0, 0, width, height});
}

void Screen::markDirty(const RECT& r) {
    RECT c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, surface.width),
           std::min(r.bottom, surface.height)};
    if (c.left >= c.right || c.top >= c.bottom)
        return;
    // Watches come before the early return below: a watch may be newer than the dirty rectangle
    // that covers c.
    for (Watch& w : watches_) {
        if (w.id != 0 && !w.touched && c.left < w.area.right && w.area.left < c.right &&
            c.top < w.area.bottom && w.area.top < c.bottom)
            w.touched = true;
    }
    for (RECT& d : dirty_) {
        // Merge into a rectangle that already covers or touches most of it.
        if (c.left >= d.left && c.top >= d.top && c.right <= d.right && c.bottom <= d.bottom)
            return;
    }
    // Many small updates are cheaper as one when they pile up.
    if (dirty_.size() >= 64) {
        // The 64 rectangles shrink to their bounds, which may include unchanged pixels, so the
        // list never grows past 64.
        RECT u = dirty_.front();
        for (const RECT& d : dirty_) {
            u.left = std::min(u.left, d.left);
            u.top = std::min(u.top, d.top);
            u.right = std::max(u.right, d.right);
            u.bottom = std::max(u.bottom, d.bottom);
        }
        dirty_.assign(1, u);
    }
    dirty_.push_back(c);
}

// Reuses the slot with the lowest number, an unused one or else the oldest watch.
std::uint64_t Screen::watch(const RECT& r) {
    Watch* slot = &watches_[0];
    for (Watch& w : watches_)
        if (w.id < slot->id)
            slot = &w;
    *slot = Watch{++lastWatch_, r, false};
    return slot->id;
}

// A watch whose slot was reused also gives false, so its holder must assume a change.
bool Screen::untouched(std::uint64_t watch) const {
    return watch != 0 && std::any_of(watches_.begin(), watches_.end(),
                                     [&](const Watch& w) { return w.id == watch && !w.touched; });
}

ScreenWatch watchScreen(const RECT& area) {
    return screen().watch(area);
}

bool screenUntouched(ScreenWatch watch) {
    return screen().untouched(watch);
}

std::vector<RECT> Screen::takeDirty() {
    // The list keeps its room: it fills again between every two presents.
    std::vector<RECT> out(dirty_.begin(), dirty_.end());
    dirty_.clear();
    return out;
}

} // namespace platform
