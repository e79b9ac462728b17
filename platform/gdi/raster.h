// Pixel work on a Target: spans and rectangles under a drawing mode, raster operations.
#pragma once

#include "dc.h"

#include <cstdint>

namespace platform::gdi {

// Binary drawing mode (R2_*) applied to pen colour p and destination d.
inline std::uint32_t applyRop2(int rop2, std::uint32_t p, std::uint32_t d) {
    if (rop2 == R2_COPYPEN)
        return p;
    unsigned t = static_cast<unsigned>(rop2 - 1) & 15u;
    std::uint32_t r = 0;
    if (t & 1u)
        r |= ~p & ~d;
    if (t & 2u)
        r |= ~p & d;
    if (t & 4u)
        r |= p & ~d;
    if (t & 8u)
        r |= p & d;
    return r & 0xFFFFFFu;
}

// Ternary raster operation (the code's byte 2) on pattern p, source s and destination d.
inline std::uint32_t applyRop3(unsigned rop3, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(rop3 & (1u << i)))
            continue;
        std::uint32_t term = (i & 4u) ? p : ~p;
        term &= (i & 2u) ? s : ~s;
        term &= (i & 1u) ? d : ~d;
        r |= term;
    }
    return r & 0xFFFFFFu;
}

inline bool ropUsesSource(DWORD rop) {
    unsigned r = (rop >> 16) & 0xFF;
    return ((r >> 2) & 0x33u) != (r & 0x33u);
}
inline bool ropUsesPattern(DWORD rop) {
    unsigned r = (rop >> 16) & 0xFF;
    return ((r >> 4) & 0x0Fu) != (r & 0x0Fu);
}

// Fills a surface rectangle under a drawing mode, within the clip.
void fillRect(Target& t, const RECT& r, std::uint32_t pixel, int rop2);
// Fills with a brush (solid or hatched) under a ternary raster operation on the destination.
void patternRect(Target& t, const RECT& r, const Brush* brush, COLORREF bk, unsigned rop3);
void plot(Target& t, int x, int y, std::uint32_t pixel, int rop2);
// A line in surface coordinates from (x0, y0) towards (x1, y1), the end point left out.
void drawLine(Target& t, const Pen& pen, int rop2, COLORREF bk, int bkMode, long long x0,
              long long y0, long long x1, long long y1);
// Copies `from` with its top-left corner at surface point `at`, within the clip and `limit`;
// only rows that change count as touched.
void copySurface(Target& t, const Surface& from, POINT at, const RECT* limit);
// Blends an 8-bit coverage mask in one colour at (x, y), within the clip and `limit`.
void blendMask(Target& t, int x, int y, int width, int height, const std::uint8_t* alpha, int pitch,
               std::uint32_t pixel, const RECT* limit);

} // namespace platform::gdi
