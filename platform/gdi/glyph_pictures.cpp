#include "glyph_pictures.h"

#include "blend.h"
#include "fonts.h"

namespace platform::gdi {

const std::vector<std::uint32_t>& GlyphPictures::picture(unsigned char byte, const Glyph& glyph,
                                                         std::uint32_t fore, std::uint32_t back) {
    const std::uint64_t key = static_cast<std::uint64_t>(back) << 32 |
                              static_cast<std::uint64_t>(fore & 0xFFFFFFu) << 8 | byte;
    auto it = pictures_.find(key);
    if (it != pictures_.end())
        return it->second;
    if (pictures_.size() >= kept)
        pictures_.clear(); // many colours: start again with the ones drawn now
    const auto w = static_cast<std::size_t>(glyph.width);
    std::vector<std::uint32_t> cells(w * static_cast<std::size_t>(glyph.height), back);
    for (int y = 0; y < glyph.height; ++y)
        blendRun(cells.data() + static_cast<std::size_t>(y) * w,
                 glyph.alpha.data() + static_cast<std::size_t>(y) * w, glyph.width, fore);
    return pictures_.emplace(key, std::move(cells)).first->second;
}

} // namespace platform::gdi
