// Glyphs blended onto one colour. Text is mostly drawn where everything under a glyph has one
// colour (a caption on its panel, a line of a list on its background); copying the glyph's
// picture on that colour there gives the pixels blending it would.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::gdi {

struct Glyph;

class GlyphPictures {
  public:
    // The glyph of that byte in `fore` over `back`, row after row, painted on first use.
    const std::vector<std::uint32_t>& picture(unsigned char byte, const Glyph& glyph,
                                              std::uint32_t fore, std::uint32_t back);

  private:
    static constexpr std::size_t kept = 1024;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> pictures_;
};

} // namespace platform::gdi
