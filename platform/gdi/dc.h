// Device contexts: what a DC draws on, with which objects and attributes, clipped to what.
#pragma once

#include "objects.h"

#include <vector>

namespace platform::gdi {

enum class DCKind { Display, Memory, Printer };

// Everything SaveDC keeps.
struct DCState {
    HGDIOBJ penHandle = nullptr;
    HGDIOBJ brushHandle = nullptr;
    HGDIOBJ fontHandle = nullptr;
    HGDIOBJ bitmapHandle = nullptr;
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap; // memory DCs only
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = 0;
    int polyFillMode = ALTERNATE;
    POINT position{0, 0};
    POINT viewport{0, 0};
    // The program's clipping, relative to the DC's device origin; none means no limit.
    std::optional<Region> appClip;
};

struct PrinterDevice;

struct DC {
    DCKind kind = DCKind::Memory;
    POINT origin{0, 0}; // display: screen position of device (0, 0)
    Region visible;     // display: screen coordinates the window manager allows
    DCState s;
    std::vector<DCState> saved;
    std::shared_ptr<PrinterDevice> printer; // printer DCs: the paper and the document
};

// Enters a new DC into the handle table with the default objects of its kind.
HDC addDC(std::unique_ptr<DC> dc);

// One drawing operation's view of a DC: the pixels, the clip in surface coordinates, and the
// offset from logical to surface coordinates. Touched pixels are marked dirty when it ends.
class Target {
  public:
    explicit Target(DC& dc);
    // A surface of the platform's own, drawn on whole.
    explicit Target(Surface& surface);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    Surface& surface() { return *surface_; }
    const Region& clip() const { return *clip_; }
    const RECT& clipBounds() const { return bounds_; }
    int dx() const { return dx_; }
    int dy() const { return dy_; }
    bool mono() const { return mono_; }
    bool empty() const { return clip_->empty(); }
    // The pixel value a colour takes on this surface (black or white on a 1-bit bitmap).
    std::uint32_t pixel(COLORREF c) const;
    void touch(const RECT& r);
    // Narrows the clip further (surface coordinates).
    void limit(const RECT& r);

  private:
    Surface* surface_ = nullptr;
    Surface none_; // what a DC without a bitmap draws on: nothing
    // The DC's own visible region when it lies wholly on the surface (no copy per drawing
    // call), otherwise own_.
    const Region* clip_ = &own_;
    Region own_;
    RECT bounds_{0, 0, 0, 0};
    int dx_ = 0, dy_ = 0;
    bool mono_ = false;
    bool display_ = false;
    RECT touched_{0, 0, 0, 0};
};

// The current objects, falling back to defaults when none is selected.
const Pen& currentPen(const DC& dc);
const Brush* currentBrush(const DC& dc); // nullptr: hollow
Font& currentFont(DC& dc);
RealFont& realFont(Font& font);

// Coordinates far outside any surface are held to this range, so arithmetic cannot overflow.
constexpr long long COORD_LIMIT = 1 << 28;
inline int clampCoord(long long v) {
    return static_cast<int>(v < -COORD_LIMIT ? -COORD_LIMIT : (v > COORD_LIMIT ? COORD_LIMIT : v));
}

// Logical point of the DC in surface coordinates.
inline POINT toDevice(const DC& dc, int x, int y) {
    return POINT{clampCoord(static_cast<long long>(x) + dc.s.viewport.x + dc.origin.x),
                 clampCoord(static_cast<long long>(y) + dc.s.viewport.y + dc.origin.y)};
}
inline RECT toDevice(const DC& dc, const RECT& r) {
    POINT a = toDevice(dc, r.left, r.top);
    POINT b = toDevice(dc, r.right, r.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

} // namespace platform::gdi
