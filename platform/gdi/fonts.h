// Realised fonts: a LOGFONT matched to a font file through the face map and fontconfig,
// scaled with FreeType, with metrics and a cache of rendered glyphs by byte.
#pragma once

#include "charmap.h"
#include "glyph_pictures.h"
#include "run_pictures.h"
#include "win/gdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

enum class FaceFamily { Sans, Serif, Mono };

// The face map: which of the three families a requested face name and pitch stand for.
FaceFamily mapFace(const LOGFONT& log);
const char* familyName(FaceFamily f);

struct Glyph {
    int left = 0; // from the pen position to the first column
    int top = 0;  // from the baseline up to the first row
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha; // width x height coverage
};

// Where a realised font's outlines come from and at what size, for a renderer of its own
// (the printer's PDF pages).
struct FaceSource {
    std::string path;
    int index = 0;
    double ppemX = 0; // pixels per em, as FreeType scales the face
    double ppemY = 0;
    bool synthBold = false;
    bool synthItalic = false;
};

class RealFont {
  public:
    // Never fails: a face nobody has falls back along the face map, then to any font.
    static std::shared_ptr<RealFont> realize(const LOGFONT& log);
    ~RealFont();
    RealFont(const RealFont&) = delete;
    RealFont& operator=(const RealFont&) = delete;

    const TEXTMETRIC& metrics() const { return metrics_; }
    int advance(unsigned char byte) const { return advances_[byte]; }
    int width(std::string_view text) const;
    const Glyph& glyph(unsigned char byte);
    const std::string& fileFamily() const { return fileFamily_; }
    // Nothing for a font drawn without a face (no scalable font on the system).
    const std::optional<FaceSource>& source() const { return source_; }
    unsigned glyphIndex(unsigned char byte) const;
    CharMap charMap() const { return map_; }
    int underlineOffset() const { return underlineOffset_; } // below the baseline
    int lineThickness() const { return lineThickness_; }
    int strikeOffset() const { return strikeOffset_; } // above the baseline
    RunPictures& runPictures() { return runPictures_; }
    GlyphPictures& glyphPictures() { return glyphPictures_; }

  private:
    struct Private {};

  public:
    explicit RealFont(Private);

  private:
    void setUp(const LOGFONT& log);
    void synthesize(const LOGFONT& log);

    struct Face;
    std::unique_ptr<Face> face_;
    CharMap map_ = CharMap::Ansi;
    TEXTMETRIC metrics_{};
    std::array<int, 256> advances_{};
    std::array<std::optional<Glyph>, 256> glyphs_;
    std::string fileFamily_;
    std::optional<FaceSource> source_;
    int underlineOffset_ = 1;
    int lineThickness_ = 1;
    int strikeOffset_ = 3;
    RunPictures runPictures_;
    GlyphPictures glyphPictures_;
};

} // namespace platform::gdi
