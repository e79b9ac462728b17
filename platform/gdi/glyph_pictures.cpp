/*
 * Keeps glyphs already blended onto one background colour, so asking again for a byte in the same
 * colours returns stored pixels. picture() gets the set of one colour pair from coloursFor(), then
 * blends the glyph into it when its cells are still empty. Sets stay in order of use, the latest
 * at the back, and the front one gives way when a new pair needs room.
 */
#include "glyph_pictures.h"

#include "blend.h"
#include "fonts.h"

#include <algorithm>

namespace platform::gdi {

GlyphPictures::Colours& GlyphPictures::coloursFor(std::uint32_t fore, std::uint32_t back) {
    if (!sets_.empty() && sets_.back().fore == fore && sets_.back().back == back)
        return sets_.back();
    auto it = std::find_if(sets_.begin(), sets_.end(),
                           [&](const Colours& c) { return c.fore == fore && c.back == back; });
    Colours found;
    if (it != sets_.end()) {
        found = std::move(*it);
        sets_.erase(it);
    } else {
        // With 16 sets held, a seventeenth pair drops the least recently used set and its painted
        // glyphs.
        if (sets_.size() >= kept)
            sets_.erase(sets_.begin());
        found =
            Colours{fore, back, std::make_unique<std::array<std::vector<std::uint32_t>, 256>>()};
    }
    sets_.push_back(std::move(found));
    return sets_.back();
}

const std::vector<std::uint32_t>& GlyphPictures::picture(unsigned char byte, const Glyph& glyph,
                                                         std::uint32_t fore, std::uint32_t back) {
    // Foregrounds that differ only in the top byte share a set; the background is compared whole.
    std::vector<std::uint32_t>& cells = (*coloursFor(fore & 0xFFFFFFu, back).glyphs)[byte];
    if (cells.empty()) {
        const auto w = static_cast<std::size_t>(glyph.width);
        cells.assign(w * static_cast<std::size_t>(glyph.height), back);
        for (int y = 0; y < glyph.height; ++y)
            blendRun(cells.data() + static_cast<std::size_t>(y) * w,
                     glyph.alpha.data() + static_cast<std::size_t>(y) * w, glyph.width, fore);
    }
    return cells;
}

} // namespace platform::gdi
