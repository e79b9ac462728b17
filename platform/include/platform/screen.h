// The virtual screen: one 32-bit framebuffer (0x00RRGGBB) that every window draws into,
// with the rectangles changed since the host last presented it.
#pragma once

#include "win/types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

constexpr std::uint32_t DESKTOP_PIXEL = 0x008080; // teal

struct Surface {
    int width = 0;
    int height = 0;
    int stride = 0; // pixels from the start of one row to the next
    std::vector<std::uint32_t> pixels;

    // Packed rows follow one another; spread rows start an odd number of cache lines apart,
    // so that a column of pixels (the edge of a frame, the rows of a glyph) spreads over the
    // cache instead of filling one set of it (rows of 4096 bytes all fall into the same one).
    enum class Rows { Packed, Spread };
    void resize(int w, int h, std::uint32_t fill, Rows rows = Rows::Packed);
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * stride; }
    const std::uint32_t* row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * stride;
    }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
};

constexpr std::uint32_t pixelFromColorref(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF colorrefFromPixel(std::uint32_t p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

class Screen {
  public:
    Surface surface;

    void create(int width, int height);
    // Records a changed area (screen coordinates); clipped to the screen.
    void markDirty(const RECT& r);
    // Hands the changed areas to the host and forgets them.
    std::vector<RECT> takeDirty();
    bool hasDirty() const { return !dirty_.empty(); }

    // Watches an area for drawing from now on (see screenUntouched).
    std::uint64_t watch(const RECT& r);
    bool untouched(std::uint64_t watch) const;

  private:
    struct Watch {
        std::uint64_t id = 0; // 0: free
        RECT area{0, 0, 0, 0};
        bool touched = false;
    };
    std::vector<RECT> dirty_;
    // A few at a time: a new watch takes the place of the oldest.
    std::array<Watch, 4> watches_{};
    std::uint64_t lastWatch_ = 0;
};

Screen& screen();

} // namespace platform
