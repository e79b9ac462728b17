// Icons and cursors: 32 x 32 pixels with a transparency mask.
#include "dc.h"

#include "platform/gdiobj.h"

#include <algorithm>

using namespace platform;
using namespace platform::gdi;

namespace platform {
namespace {

// The static starts as null, so DestroyIcon calls nothing until a hook is installed. Returning a
// reference lets the setter and the reader share the one slot.
IconFreed& iconFreed() {
    static IconFreed hook = nullptr;
    return hook;
}

} // namespace

void setIconFreedHook(IconFreed hook) {
    iconFreed() = hook;
}

// Needs one mask byte per pixel, nonzero where the icon is drawn; a 32 x 32 icon takes exactly
// 1024. An empty surface or another mask size gives a null handle, so DrawIcon can index the mask
// by the same coordinates as the pixels.
HICON createIconFromPixels(const Surface& pixels, std::vector<std::uint8_t> opaque,
                           std::optional<CursorShape> shape) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        opaque.size() != static_cast<std::size_t>(pixels.width) * pixels.height)
        return nullptr;
    auto icon = std::make_shared<Icon>();
    icon->pixels = pixels;
    icon->opaque = std::move(opaque);
    icon->shape = shape;
    HandleTable& h = handles();
    std::uintptr_t k = h.newHandle();
    h.icons.emplace(k, std::move(icon));
    return reinterpret_cast<HICON>(k);
}

// Nothing comes back both for an unknown handle and for an icon made without a shape.
std::optional<CursorShape> iconCursorShape(HICON icon) {
    auto i = findIcon(icon);
    return i ? i->shape : std::nullopt;
}

// Copies both parts out; for an unknown handle the outputs keep what they held.
bool iconImage(HICON icon, Surface& pixels, std::vector<std::uint8_t>& opaque) {
    auto i = findIcon(icon);
    if (!i)
        return false;
    pixels = i->pixels;
    opaque = i->opaque;
    return true;
}

void setIconShared(HICON icon) {
    if (auto i = findIcon(icon))
        i->shared = true;
}

} // namespace platform

HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bitsPixel, const BYTE* andBits,
                 const BYTE* xorBits) {
    // Only the product counts: 1 selects two-colour icons and 32 selects four bytes per pixel.
    int depth = planes * bitsPixel;
    if (!andBits || !xorBits || width <= 0 || height <= 0 || width > 256 || height > 256 ||
        (depth != 1 && depth != 32))
        return nullptr;
    Surface pixels;
    pixels.resize(width, height, 0);
    std::vector<std::uint8_t> opaque(static_cast<std::size_t>(width) * height, 0);
    // Rows of 1-bit data are padded to 16 bits: a width of 17 gives 32 / 16 * 2 = 4 bytes.
    int monoRow = (width + 15) / 16 * 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit, so x = 10 reads byte 1 shifted right by 5. A
            // set bit means the screen shows through.
            bool transparent = (andBits[y * monoRow + x / 8] >> (7 - x % 8)) & 1;
            std::uint32_t p;
            if (depth == 1) {
                p = ((xorBits[y * monoRow + x / 8] >> (7 - x % 8)) & 1) ? 0xFFFFFFu : 0u;
            } else {
                const BYTE* q = xorBits + (static_cast<std::size_t>(y) * width + x) * 4;
                // Bytes come as blue, green, red and an ignored fourth, and are packed as
                // 0xRRGGBB.
                p = q[0] | (static_cast<std::uint32_t>(q[1]) << 8) |
                    (static_cast<std::uint32_t>(q[2]) << 16);
            }
            pixels.row(y)[x] = p;
            opaque[static_cast<std::size_t>(y) * width + x] = transparent ? 0 : 1;
        }
    return createIconFromPixels(pixels, std::move(opaque));
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DC* dc = findDC(hdc);
    auto i = findIcon(icon);
    if (!dc || !i)
        return FALSE;
    Target t(*dc);
    POINT d = toDevice(*dc, x, y);
    // The far edges are added in 64 bits and clamped, so a position near the limit of int cannot
    // overflow.
    RECT box{d.x, d.y, clampCoord(static_cast<long long>(d.x) + i->pixels.width),
             clampCoord(static_cast<long long>(d.y) + i->pixels.height)};
    for (const RECT& c : t.clip()) {
        RECT a = rectIntersect(c, box);
        if (rectEmpty(a))
            continue;
        for (int yy = a.top; yy < a.bottom; ++yy) {
            // The area was cut to the box, so iy and ix stay inside the icon.
            int iy = yy - d.y;
            const std::uint32_t* src = i->pixels.row(iy);
            const std::uint8_t* mask =
                i->opaque.data() + static_cast<std::size_t>(iy) * i->pixels.width;
            std::uint32_t* row = t.surface().row(yy);
            for (int xx = a.left; xx < a.right; ++xx) {
                int ix = xx - d.x;
                if (mask[ix])
                    row[xx] = t.mono() ? t.pixel(colorrefFromPixel(src[ix])) : src[ix];
            }
        }
        t.touch(a);
    }
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    auto i = findIcon(icon);
    if (!i)
        return FALSE;
    // System and loaded icons are shared by everyone who loaded them.
    if (!i->shared) {
        // The hook runs before the erase, while the handle can still be looked up.
        if (IconFreed hook = iconFreed())
            hook(icon);
        handles().icons.erase(key(icon));
    }
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
    return DestroyIcon(cursor);
}
