// Glyphs blended onto one colour. Text is mostly drawn where everything under a glyph has one
// colour (a caption on its panel, a line of a list on its background); copying the glyph's
// picture on that colour there gives the pixels blending it would.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdi {

struct Glyph;

class GlyphPictures {
  public:
    // The glyph of that byte in `fore` over `back`, row after row, painted on first use.
    const std::vector<std::uint32_t>& picture(unsigned char byte, const Glyph& glyph,
                                              std::uint32_t fore, std::uint32_t back);

  private:
    // The glyphs of one pair of colours, by byte; empty until painted.
    struct Colours {
        std::uint32_t fore = 0;
        std::uint32_t back = 0;
        std::unique_ptr<std::array<std::vector<std::uint32_t>, 256>> glyphs;
    };
    Colours& coloursFor(std::uint32_t fore, std::uint32_t back);
    static constexpr std::size_t kept = 16; // pairs of colours, the oldest dropped first
    std::vector<Colours> sets_;             // the one used last at the back
};

} // namespace platform::gdi
