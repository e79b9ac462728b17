// Coverage blending of text: a run of destination pixels takes a colour by 8-bit coverage.
#pragma once

#include <cstdint>

namespace platform::gdi {

// row[i] becomes pixel over row[i] by coverage[i] / 255, each channel rounded as
// (x + (x >> 8)) >> 8 of x = p * k + d * (255 - k) + 128: full coverage gives the pixel and
// none leaves the destination as it was.
void blendRun(std::uint32_t* row, const std::uint8_t* coverage, int n, std::uint32_t pixel);

} // namespace platform::gdi
