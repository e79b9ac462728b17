// Bitmaps and block transfers between DCs.
#include "raster.h"

#include "platform/gdiobj.h"

#include <algorithm>
#include <cstring>

using namespace platform;
using namespace platform::gdi;

namespace {

// 67108864 pixels, so 8192 x 8192 just fits. At four bytes a pixel that is 256 MB, which also
// keeps the result of bitsSize within a LONG.
constexpr long long MAX_BITMAP_PIXELS = 64ll * 1024 * 1024;

// Monochrome rows are padded to whole 16-bit words: a width of 16 takes 2 bytes, a width of 17
// takes 4.
int monoRowBytes(int width) {
    return (width + 15) / 16 * 2;
}

// The one place where this code makes bitmaps. Negative or oversized extents give null, while a
// zero extent gives a 1 x 1 monochrome bitmap whatever depth was asked for. Pixels are held as
// 32-bit words even at depth 1, so bitsPixel describes the format and not the storage.
HBITMAP newBitmap(int width, int height, int bitsPixel) {
    if (width < 0 || height < 0 || width > 32767 || height > 32767 ||
        static_cast<long long>(width) * height > MAX_BITMAP_PIXELS)
        return nullptr;
    if (width == 0 || height == 0) {
        width = height = 1;
        bitsPixel = 1;
    }
    auto b = std::make_shared<Bitmap>();
    b->bitsPixel = bitsPixel;
    b->pixels.resize(width, height, 0);
    return static_cast<HBITMAP>(addObject(b));
}

// The size of the packed form that callers exchange, not of the surface in memory: 10 x 3 pixels
// take 6 bytes in monochrome and 120 in colour.
LONG bitsSize(const Bitmap& b) {
    long long rowBytes = b.bitsPixel == 1 ? monoRowBytes(b.pixels.width) : 4ll * b.pixels.width;
    return static_cast<LONG>(rowBytes * b.pixels.height);
}

// Unpacks caller bytes into the surface and stops at the first pixel that `size` does not cover,
// leaving that pixel and the later ones as they were.
void setBits(Bitmap& b, const std::uint8_t* bits, std::size_t size) {
    int w = b.pixels.width, h = b.pixels.height;
    if (b.bitsPixel == 1) {
        std::size_t row = static_cast<std::size_t>(monoRowBytes(w));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::size_t at = y * row + static_cast<std::size_t>(x / 8);
                if (at >= size)
                    return;
                // The leftmost pixel is the highest bit: x = 10 is read from byte 1, bit 5.
                bool white = (bits[at] >> (7 - x % 8)) & 1;
                b.pixels.row(y)[x] = white ? 0xFFFFFFu : 0u;
            }
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Colour rows have no padding. The fourth byte of a pixel is not stored, but it must
            // still lie within `size`.
            std::size_t at = (static_cast<std::size_t>(y) * w + x) * 4;
            if (at + 4 > size)
                return;
            b.pixels.row(y)[x] = static_cast<std::uint32_t>(bits[at]) |
                                 (static_cast<std::uint32_t>(bits[at + 1]) << 8) |
                                 (static_cast<std::uint32_t>(bits[at + 2]) << 16);
        }
}

// What blit needs to know of the source DC. The surface is borrowed from the screen or from the
// selected bitmap, so a Source must not outlive the call that made it.
struct Source {
    const Surface* surface = nullptr;
    int dx = 0, dy = 0; // logical to surface
    bool mono = false;
    COLORREF bk = 0xFFFFFF;
};

// Display DCs read from the shared screen surface at their own offset, others from their selected
// bitmap. A DC with neither, such as a printer DC, cannot be a source and gives nullopt.
std::optional<Source> sourceOf(HDC hdc) {
    DC* dc = findDC(hdc);
    if (!dc)
        return std::nullopt;
    Source s;
    s.dx = clampCoord(static_cast<long long>(dc->s.viewport.x) + dc->origin.x);
    s.dy = clampCoord(static_cast<long long>(dc->s.viewport.y) + dc->origin.y);
    s.bk = dc->s.bkColor;
    if (dc->kind == DCKind::Display) {
        s.surface = &screen().surface;
    } else if (dc->s.bitmap) {
        s.surface = &dc->s.bitmap->pixels;
        s.mono = dc->s.bitmap->bitsPixel == 1;
    } else {
        return std::nullopt;
    }
    return s;
}

// The shared body of BitBlt and StretchBlt: each destination pixel takes the source pixel
// its position maps to, converted between colour and monochrome the way Windows does.
BOOL blit(HDC destDC, int x, int y, int width, int height, HDC srcDC, int sx, int sy, int sw,
          int sh, DWORD rop) {
    DC* dest = findDC(destDC);
    if (!dest)
        return FALSE;
    // The source DC is looked up only if the operation reads it, so a pattern fill may pass a null
    // source.
    bool useSource = ropUsesSource(rop);
    std::optional<Source> src;
    if (useSource) {
        src = sourceOf(srcDC);
        if (!src)
            return FALSE;
    }
    // Zero extents succeed without drawing; this also keeps them away from the scaling divisions
    // below.
    if (width == 0 || height == 0 || (useSource && (sw == 0 || sh == 0)))
        return TRUE;
    const Brush* brush = currentBrush(*dest);
    if (!brush && ropUsesPattern(rop) && !useSource)
        return TRUE;
    Target t(*dest);
    // Negative extents mirror; the destination is walked left to right, top to bottom.
    long long dx0 = static_cast<long long>(x) + t.dx(), dy0 = static_cast<long long>(y) + t.dy();
    long long dx1 = dx0 + width, dy1 = dy0 + height;
    // Only differing signs mirror. When both extents are negative the two reversals cancel out.
    bool flipX = (width < 0) != (sw < 0), flipY = (height < 0) != (sh < 0);
    RECT d{clampCoord(std::min(dx0, dx1)), clampCoord(std::min(dy0, dy1)),
           clampCoord(std::max(dx0, dx1)), clampCoord(std::max(dy0, dy1))};
    long long w = d.right - d.left, h = d.bottom - d.top;
    long long absSw = sw < 0 ? -static_cast<long long>(sw) : sw;
    long long absSh = sh < 0 ? -static_cast<long long>(sh) : sh;
    // The lowest source column covered, whichever way the extent points: sx = 10 with sw = -4
    // covers columns 6 to 9, so this starts at 6 before the DC offset is added.
    long long srcLeft =
        std::min<long long>(sx, static_cast<long long>(sx) + sw) + (src ? src->dx : 0);
    long long srcTop =
        std::min<long long>(sy, static_cast<long long>(sy) + sh) + (src ? src->dy : 0);
    // Bits 16 to 23 of a raster operation hold its truth table for pattern, source and
    // destination. SRCCOPY, 0x00CC0020, gives 0xCC, the plain copy tested for below.
    unsigned rop3 = (rop >> 16) & 0xFF;
    std::uint32_t pattern = brush ? t.pixel(brush->color) : 0;
    // Monochrome to colour uses the destination's colours: 0 becomes its text colour, anything
    // else its background. Colour to monochrome uses the source's background instead: pixels equal
    // to srcBk become white, the rest black.
    std::uint32_t fore = t.pixel(dest->s.textColor), back = t.pixel(dest->s.bkColor);
    std::uint32_t srcBk = src ? pixelFromColorref(src->bk & 0xFFFFFF) : 0;
    // Unstretched and unmirrored across: source columns follow destination columns one to one.
    bool straight = useSource && !flipX && absSw == w;
    // The source row is read into a copy first, so that overlapping blocks move correctly.
    std::vector<std::uint32_t> copy;
    // Marks which entries of `copy` are valid for the current row. Destination pixels whose source
    // position falls outside the source surface stay unmarked and are left untouched.
    std::vector<std::uint8_t> have;
    for (const RECT& c : t.clip()) {
        RECT a = rectIntersect(c, d);
        if (rectEmpty(a))
            continue;
        std::size_t aw = static_cast<std::size_t>(a.right - a.left);
        for (int yy = a.top; yy < a.bottom; ++yy) {
            long long ry = yy - d.top;
            long long srow = flipY ? (h - 1 - ry) : ry;
            // Unstretched, the source row is found without a division per row.
            long long syy = srcTop + (useSource ? (absSh == h ? srow : srow * absSh / h) : 0);
            bool rowInSource = useSource && syy >= 0 && syy < src->surface->height;
            // Both sides must have the same format, as the conversion between monochrome and
            // colour happens only in the slower path. The storage is 32 bits a pixel either way,
            // so monochrome rows move by the same memmove.
            if (straight && rowInSource && rop3 == 0xCC && src->mono == t.mono()) {
                // A plain copy: the row moves as it is (memmove, since blocks may overlap).
                long long first = std::max<long long>(a.left, d.left - srcLeft);
                // Both ends are cut to the columns the source really has. With d.left = 10,
                // srcLeft = -3 and a source 5 wide, destination columns 13 to 17 are copied from
                // source columns 0 to 4, clip permitting.
                long long last =
                    std::min<long long>(a.right, d.left - srcLeft + src->surface->width);
                if (first < last)
                    std::memmove(t.surface().row(yy) + first,
                                 src->surface->row(static_cast<int>(syy)) +
                                     (srcLeft + first - d.left),
                                 static_cast<std::size_t>(last - first) * sizeof(std::uint32_t));
                continue;
            }
            // The row buffers, only for rows that are not a plain copy.
            copy.resize(aw);
            // An operation without a source starts with every pixel marked and so writes the whole
            // row. With a source, entries of `copy` left from an earlier row are harmless because
            // `have` starts at 0.
            have.assign(aw, useSource ? 0 : 1);
            if (rowInSource) {
                const std::uint32_t* from = src->surface->row(static_cast<int>(syy));
                for (int xx = a.left; xx < a.right; ++xx) {
                    long long rx = xx - d.left;
                    long long scol = flipX ? (w - 1 - rx) : rx;
                    // Rounds down to the nearest source column: 2 columns stretched to 4 are read
                    // as 0, 0, 1, 1, and 4 shrunk to 2 as 0, 2. As scol is below w, the result
                    // stays inside the source extent.
                    long long sxx = srcLeft + scol * absSw / w;
                    if (sxx < 0 || sxx >= src->surface->width)
                        continue;
                    std::uint32_t p = from[sxx];
                    if (src->mono && !t.mono())
                        p = p ? back : fore;
                    else if (!src->mono && t.mono())
                        p = p == srcBk ? 0xFFFFFFu : 0u;
                    copy[static_cast<std::size_t>(xx - a.left)] = p;
                    have[static_cast<std::size_t>(xx - a.left)] = 1;
                }
            }
            std::uint32_t* row = t.surface().row(yy);
            for (int xx = a.left; xx < a.right; ++xx) {
                std::size_t i = static_cast<std::size_t>(xx - a.left);
                if (!have[i])
                    continue;
                row[xx] = rop3 == 0xCC ? copy[i] : applyRop3(rop3, pattern, copy[i], row[xx]);
            }
        }
        // Done once per clip rectangle, and for the plainly copied rows too, since their
        // `continue` only ends the row.
        t.touch(a);
    }
    return TRUE;
}

} // namespace

// Depth is planes times bits, so 4 planes of 1 bit count as depth 4 and are stored as 32-bit
// colour. No length comes with `bits`: for depths 1 and 32 the caller must supply as many bytes as
// bitsSize gives for the new bitmap.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    UINT depth = planes * bitsPerPixel;
    if (planes == 0 || depth == 0 || depth > 32)
        return nullptr;
    // Only 1-bit and 32-bit contents are read; other depths start black.
    HBITMAP h = newBitmap(width, height, depth == 1 ? 1 : 32);
    auto b = findAs<Bitmap>(h);
    if (b && bits && (depth == 1 || depth == 32))
        setBits(*b, static_cast<const std::uint8_t*>(bits), static_cast<std::size_t>(bitsSize(*b)));
    return h;
}

// bmWidthBytes is not passed on, so the rows in bmBits must have the layout setBits reads: 16-bit
// aligned for monochrome, 4 bytes a pixel for colour.
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) {
    if (!bitmap)
        return nullptr;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel,
                        bitmap->bmBits);
}

// A memory DC with a monochrome bitmap selected therefore yields another monochrome one; ask a
// display DC to get colour.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DC* dc = findDC(hdc);
    if (!dc)
        return nullptr;
    // A memory DC gives bitmaps of the format selected in it, as on Windows.
    int depth = dc->kind == DCKind::Memory && dc->s.bitmap ? dc->s.bitmap->bitsPixel : 32;
    return newBitmap(width, height, depth);
}

// The reverse of setBits. A pixel that does not fit whole is left out but its bytes still count: a
// 6-byte buffer for a colour bitmap receives one pixel and two zero bytes, and 6 is returned.
LONG GetBitmapBits(HBITMAP bitmap, LONG bufferSize, LPVOID bits) {
    auto b = findAs<Bitmap>(bitmap);
    if (!b || !bits || bufferSize <= 0)
        return 0;
    LONG size = std::min(bufferSize, bitsSize(*b));
    auto* out = static_cast<std::uint8_t*>(bits);
    // Clearing first is needed because monochrome bits are only ORed in, and because row padding
    // and the fourth byte of a colour pixel are not written later.
    std::memset(out, 0, static_cast<std::size_t>(size));
    int w = b->pixels.width, h = b->pixels.height;
    if (b->bitsPixel == 1) {
        int row = monoRowBytes(w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                long long at = static_cast<long long>(y) * row + x / 8;
                if (at >= size)
                    return size;
                if (b->pixels.row(y)[x])
                    out[at] = static_cast<std::uint8_t>(out[at] | (0x80 >> (x % 8)));
            }
        return size;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            long long at = (static_cast<long long>(y) * w + x) * 4;
            if (at + 4 > size)
                return size;
            std::uint32_t p = b->pixels.row(y)[x];
            out[at] = static_cast<std::uint8_t>(p & 0xFF);
            out[at + 1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
            out[at + 2] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
        }
    return size;
}

// Bytes beyond the bitmap's own size are ignored, and the return value is the count after that
// cut.
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
    auto b = findAs<Bitmap>(bitmap);
    if (!b || !bits)
        return 0;
    std::size_t n = std::min<std::size_t>(size, static_cast<std::size_t>(bitsSize(*b)));
    setBits(*b, static_cast<const std::uint8_t*>(bits), n);
    return static_cast<LONG>(n);
}

// The source gets the same extents as the destination, signs included, so blit does not mirror
// here.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    return blit(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

// A width of -100 with a source width of 100 mirrors the picture from left to right; the same
// holds for the heights.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
    return blit(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

namespace platform {

// An empty surface is not assigned, so the 1 x 1 bitmap from newBitmap stays as it is. A surface
// beyond the size limits gives null.
HBITMAP createBitmapFromSurface(const Surface& pixels) {
    HBITMAP h = newBitmap(pixels.width, pixels.height, 32);
    if (auto b = findAs<Bitmap>(h); b && pixels.width > 0 && pixels.height > 0)
        b->pixels = pixels;
    return h;
}

// The pointer leads into the bitmap object and holds no reference. It is good only while the
// handle table or a DC keeps that bitmap alive.
const Surface* bitmapSurface(HBITMAP bitmap) {
    auto b = findAs<Bitmap>(bitmap);
    return b ? &b->pixels : nullptr;
}

} // namespace platform
