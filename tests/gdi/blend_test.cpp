// Coverage blending, the vector path against the rounding every channel must get.
#include "gdi/blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t channel(std::uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// The expected pixel, one channel at a time.
std::uint32_t expected(std::uint32_t d, std::uint32_t k, std::uint32_t pixel) {
    if (k == 0)
        return d;
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        std::uint32_t x = channel(pixel, shift) * k + channel(d, shift) * (255 - k) + 128;
        out |= ((x + (x >> 8)) >> 8) << shift;
    }
    return out;
}

TEST(BlendRun, EveryCoverageOverEveryRunLengthGivesTheRoundedChannels) {
    const std::uint32_t colours[] = {0x000000u, 0xFFFFFFu, 0x123456u, 0xFF00FFu, 0x80FF01u};
    // Destinations with and without the unused top byte, which only no coverage keeps.
    const std::uint32_t grounds[] = {0x000000u, 0xFFFFFFu, 0xC0C0C0u, 0x7F3A09u, 0xFF808080u};
    for (std::uint32_t pixel : colours) {
        for (std::uint32_t ground : grounds) {
            for (int n = 1; n <= 9; ++n) {
                for (int k0 = 0; k0 < 256; ++k0) {
                    std::vector<std::uint8_t> cover(static_cast<std::size_t>(n));
                    std::vector<std::uint32_t> row(static_cast<std::size_t>(n));
                    for (int i = 0; i < n; ++i) {
                        cover[static_cast<std::size_t>(i)] =
                            static_cast<std::uint8_t>((k0 + 37 * i) % 256);
                        row[static_cast<std::size_t>(i)] =
                            ground ^ (0x010203u * static_cast<std::uint32_t>(i));
                    }
                    std::vector<std::uint32_t> want(row.size());
                    for (std::size_t i = 0; i < row.size(); ++i)
                        want[i] = expected(row[i], cover[i], pixel);
                    platform::gdi::blendRun(row.data(), cover.data(), n, pixel);
                    ASSERT_EQ(row, want)
                        << "colour " << pixel << " ground " << ground << " n " << n << " k0 " << k0;
                }
            }
        }
    }
}

} // namespace
