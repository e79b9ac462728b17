/*
 * Turns a LOGFONT into a scaled FreeType face with Windows text metrics, an advance for each byte
 * value, and glyph bitmaps. RealFont::realize answers from a cache; on a miss setUp maps the face
 * name to a family, finds a file through fontconfig, and derives metrics and advances in an order
 * that matters, since the horizontal scale depends on the average width. Without a usable face,
 * synthesize supplies plain numbers, so text can still be measured though its glyphs are empty.
 * Glyphs are rendered later, on first use, and rely on the size and slant that setUp left on the
 * face.
 */
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace platform::gdi {
namespace {

// Describes what the file itself offers, not what was asked for; setUp compares the two to decide
// which styles to imitate.
struct FileChoice {
    std::string path;
    int index = 0;
    bool bold = false;
    bool italic = false;
    std::string family;
};

// FreeType and fontconfig live for the whole process, with what they have looked up.
struct FontSystem {
    FT_Library library = nullptr;
    bool ready = false;
    std::map<std::string, std::optional<FileChoice>> files;
    std::map<std::string, std::shared_ptr<RealFont>> fonts;
};

FontSystem& fontSystem() {
    static FontSystem fs;
    if (!fs.ready) {
        // Set before the attempts, so a failed start is reported once and not retried. The library
        // is never shut down, because cached fonts still close their faces when the process ends.
        fs.ready = true;
        if (FT_Init_FreeType(&fs.library) != 0) {
            std::fputs("gdi: FreeType did not start; text will not be drawn\n", stderr);
            fs.library = nullptr;
        }
        FcInit();
    }
    return fs;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<FileChoice> choiceFrom(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    FcBool scalable = FcTrue;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    if (!scalable)
        return std::nullopt;
    FileChoice c;
    c.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &c.index);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    c.bold = weight >= FC_WEIGHT_DEMIBOLD;
    c.italic = slant != FC_SLANT_ROMAN;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
        c.family = reinterpret_cast<const char*>(family);
    return c;
}

// Any scalable font at all, for a system without the families of the face map.
std::optional<FileChoice> anyScalableFont() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The listed patterns carry just these properties, so whatever choiceFrom reads must be named
    // here.
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_FAMILY, FC_SCALABLE, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::optional<FileChoice> found;
    for (int i = 0; set && i < set->nfont && !found; ++i)
        found = choiceFrom(set->fonts[i]);
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

std::optional<FileChoice> findFile(const char* family, bool bold, bool italic) {
    FontSystem& fs = fontSystem();
    std::string k = std::string(family) + (bold ? "|b" : "|r") + (italic ? "i" : "");
    if (auto it = fs.files.find(k); it != fs.files.end())
        return it->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been applied. It then gives the nearest font,
    // which may be of another family or lack the bold or italic asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<FileChoice> choice;
    if (match) {
        choice = choiceFrom(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (!choice)
        choice = anyScalableFont();
    fs.files[k] = choice;
    return choice;
}

// Must hold each field that setUp reads, or different requests would share one font. A key looks
// like "-13,0,400,0,0,0,0,34|arial"; the name is lowered because mapFace ignores case, and strnlen
// copes with a name that fills its array without a NUL.
std::string cacheKey(const LOGFONT& log) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%u,%u,%u,%u,%u|", static_cast<int>(log.lfHeight),
                  static_cast<int>(log.lfWidth), static_cast<int>(log.lfWeight), log.lfItalic,
                  log.lfUnderline, log.lfStrikeOut, log.lfCharSet, log.lfPitchAndFamily);
    return buf + lower(std::string_view(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE)));
}

// Letter weights of the classic average character width: a..z, then the space.
constexpr int AVERAGE_WEIGHTS[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                     56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};

constexpr int MAX_PIXELS = 2048; // larger requests are drawn at this size

} // namespace

FaceFamily mapFace(const LOGFONT& log) {
    std::string face =
        lower(std::string_view(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE)));
    static const std::map<std::string, FaceFamily> known = {
        {"courier new", FaceFamily::Mono},      {"courier", FaceFamily::Mono},
        {"liberation mono", FaceFamily::Mono},  {"terminal", FaceFamily::Mono},
        {"fixedsys", FaceFamily::Mono},         {"arial", FaceFamily::Sans},
        {"helvetica", FaceFamily::Sans},        {"ms sans serif", FaceFamily::Sans},
        {"liberation sans", FaceFamily::Sans},  {"system", FaceFamily::Sans},
        {"times new roman", FaceFamily::Serif}, {"times", FaceFamily::Serif},
        {"tms rmn", FaceFamily::Serif},         {"ms serif", FaceFamily::Serif},
        {"liberation serif", FaceFamily::Serif}};
    if (auto it = known.find(face); it != known.end())
        return it->second;
    // The low two bits hold the pitch, the high four the family: 0x12 splits into 2 (variable) and
    // 0x10 (roman), which gives Serif.
    BYTE pitch = log.lfPitchAndFamily & 0x03;
    BYTE family = log.lfPitchAndFamily & 0xF0;
    if (pitch == FIXED_PITCH || family == FF_MODERN)
        return FaceFamily::Mono;
    if (family == FF_ROMAN)
        return FaceFamily::Serif;
    return FaceFamily::Sans;
}

const char* familyName(FaceFamily f) {
    switch (f) {
    case FaceFamily::Mono:
        return "Liberation Mono";
    case FaceFamily::Serif:
        return "Liberation Serif";
    case FaceFamily::Sans:
        break;
    }
    return "Liberation Sans";
}

struct RealFont::Face {
    FT_Face face = nullptr;
    bool synthBold = false;
    std::array<FT_UInt, 256> glyphIndex{};
    ~Face() {
        if (face)
            FT_Done_Face(face);
    }
};

RealFont::RealFont(Private) {}
RealFont::~RealFont() = default;

std::shared_ptr<RealFont> RealFont::realize(const LOGFONT& log) {
    FontSystem& fs = fontSystem();
    std::string k = cacheKey(log);
    if (auto it = fs.fonts.find(k); it != fs.fonts.end())
        return it->second;
    auto font = std::make_shared<RealFont>(Private{});
    font->setUp(log);
    // A full cache is emptied at once. Fonts still held elsewhere live on through their
    // shared_ptr, and the same request later builds a new object.
    if (fs.fonts.size() >= 256)
        fs.fonts.clear();
    fs.fonts.emplace(k, font);
    return font;
}

// A plain sum without kerning, so the widths of adjacent pieces add up to the width of the whole.
int RealFont::width(std::string_view text) const {
    int w = 0;
    for (unsigned char c : text)
        w += advances_[c];
    return w;
}

void RealFont::synthesize(const LOGFONT& log) {
    // A height of -20 gives a cell of 20, ascent 16, descent 4 and, with no width asked for, an
    // advance of 10 for each byte.
    int cell = log.lfHeight < 0 ? -log.lfHeight : (log.lfHeight > 0 ? log.lfHeight : 16);
    cell = std::clamp(cell, 1, MAX_PIXELS);
    TEXTMETRIC& m = metrics_;
    m.tmHeight = cell;
    m.tmAscent = cell * 4 / 5;
    m.tmDescent = cell - m.tmAscent;
    int avg = log.lfWidth > 0 ? std::min<int>(log.lfWidth, MAX_PIXELS) : std::max(1, cell / 2);
    m.tmAveCharWidth = avg;
    m.tmMaxCharWidth = avg;
    advances_.fill(avg);
}

void RealFont::setUp(const LOGFONT& log) {
    map_ = log.lfCharSet == OEM_CHARSET ? CharMap::Oem : CharMap::Ansi;
    FaceFamily family = mapFace(log);
    bool bold = log.lfWeight >= FW_SEMIBOLD;
    bool italic = log.lfItalic != 0;
    TEXTMETRIC& m = metrics_;
    // These fields depend on the request alone and are filled before the file is opened, so
    // synthesize need not set them.
    m.tmWeight = log.lfWeight == 0 ? FW_NORMAL : log.lfWeight;
    m.tmItalic = log.lfItalic ? 1 : 0;
    m.tmUnderlined = log.lfUnderline ? 1 : 0;
    m.tmStruckOut = log.lfStrikeOut ? 1 : 0;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    m.tmCharSet = log.lfCharSet == OEM_CHARSET
                      ? OEM_CHARSET
                      : (log.lfCharSet == SYMBOL_CHARSET ? SYMBOL_CHARSET : ANSI_CHARSET);
    m.tmFirstChar = map_ == CharMap::Oem ? 0 : 30;
    m.tmLastChar = 255;
    m.tmDefaultChar = map_ == CharMap::Oem ? 0 : 31;
    m.tmBreakChar = 32;

    FontSystem& fs = fontSystem();
    std::optional<FileChoice> choice = findFile(familyName(family), bold, italic);
    auto face = std::make_unique<Face>();
    // The library and the choice are tested before FT_New_Face uses them. A face with no units per
    // em is refused because the scaling below divides by that number.
    if (!fs.library || !choice ||
        FT_New_Face(fs.library, choice->path.c_str(), choice->index, &face->face) != 0 ||
        face->face->units_per_EM == 0) {
        if (!choice)
            std::fputs("gdi: no scalable font found; text will not be drawn\n", stderr);
        synthesize(log);
        return;
    }
    FT_Face f = face->face;
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    fileFamily_ = choice->family;
    face->synthBold = bold && !choice->bold;
    double upem = f->units_per_EM;

    double winAscent = f->ascender, winDescent = -f->descender;
    double lineGap = 0;
    double strike = 0;
    // Version 0xFFFF marks a missing OS/2 table; then, or when both values are zero, the ascender
    // and descender above stay in use.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
        strike = os2->yStrikeoutPosition;
    }
    // The gap shrinks by what the Windows cell already covers beyond Ascender - Descender. It can
    // turn negative, which tmExternalLeading cuts to 0.
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA)))
        lineGap = hhea->Line_Gap + (hhea->Ascender - hhea->Descender) - (winAscent + winDescent);
    double cellUnits = std::max(1.0, winAscent + winDescent);

    // Height: negative is the character height (the em), positive the cell height.
    long requested = log.lfHeight == 0 ? -13 : log.lfHeight;
    requested = std::clamp<long>(requested, -MAX_PIXELS, MAX_PIXELS);
    double ppemY;
    // Take 2048 units per em, ascent 1854 and descent 434. A request of -16 means 16 pixels per
    // em, ascent 14 and descent 3, so a height of 17. A request of 16 means about 14.3 pixels per
    // em, ascent 13 and descent 3: exactly the 16 asked for, because the descent is the remainder
    // and not rounded by itself.
    if (requested < 0) {
        ppemY = -requested;
        m.tmAscent = static_cast<LONG>(std::lround(winAscent * ppemY / upem));
        m.tmDescent = static_cast<LONG>(std::lround(winDescent * ppemY / upem));
    } else {
        ppemY = requested * upem / cellUnits;
        m.tmAscent = static_cast<LONG>(std::lround(winAscent * requested / cellUnits));
        m.tmDescent = static_cast<LONG>(requested - m.tmAscent);
    }
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max<LONG>(0, m.tmHeight - static_cast<LONG>(std::lround(ppemY)));
    m.tmExternalLeading = std::max<LONG>(0, static_cast<LONG>(std::lround(lineGap * ppemY / upem)));

    // The average width of the face in font units, by the classic letter weights.
    auto unitsAdvance = [&](FT_ULong cp) -> double {
        FT_UInt gi = FT_Get_Char_Index(f, cp);
        if (FT_Load_Glyph(f, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
            return 0;
        return static_cast<double>(f->glyph->metrics.horiAdvance);
    };
    bool fixed = FT_IS_FIXED_WIDTH(f);
    double avgUnits = 0;
    if (fixed) {
        avgUnits = unitsAdvance(' ');
    } else {
        for (int i = 0; i < 27; ++i)
            avgUnits += AVERAGE_WEIGHTS[i] * unitsAdvance(i < 26 ? 'a' + i : ' ');
        // The 27 weights add up to 1000, so this yields their weighted mean.
        avgUnits /= 1000;
    }
    if (avgUnits <= 0)
        avgUnits = upem / 2;

    // Width: scales the face horizontally so that the average width is the one asked for.
    double ppemX = ppemY;
    // Asking for width 10 with an average of 1024 units in an em of 2048 gives 20 pixels per em
    // across; the height is untouched.
    if (log.lfWidth > 0)
        ppemX = std::min<double>(log.lfWidth, MAX_PIXELS) * upem / avgUnits;
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel. The minimum of 1 matters because
    // FreeType takes a zero to mean the same size as the other dimension.
    FT_Set_Char_Size(f, std::max<FT_F26Dot6>(1, std::lround(ppemX * 64)),
                     std::max<FT_F26Dot6>(1, std::lround(ppemY * 64)), 72, 72);
    if (italic && !choice->italic) {
        // Moves each point right by about 0.21 of its height. The transform stays on the face, so
        // glyph() gets slanted outlines without further work.
        FT_Matrix shear{0x10000, 0x366A, 0, 0x10000};
        FT_Set_Transform(f, &shear, nullptr);
    }
    source_ = FaceSource{choice->path, choice->index,         ppemX,
                         ppemY,        bold && !choice->bold, italic && !choice->italic};
    m.tmAveCharWidth = log.lfWidth > 0 ? std::min<LONG>(log.lfWidth, MAX_PIXELS)
                                       : static_cast<LONG>(std::lround(avgUnits * ppemX / upem));
    m.tmAveCharWidth = std::max<LONG>(1, m.tmAveCharWidth);
    m.tmMaxCharWidth = std::max<LONG>(
        m.tmAveCharWidth, static_cast<LONG>(std::lround(f->max_advance_width * ppemX / upem)));

    for (int b = 0; b < 256; ++b) {
        std::uint32_t cp = codePoint(map_, static_cast<unsigned char>(b));
        FT_UInt gi = cp ? FT_Get_Char_Index(f, cp) : 0;
        face->glyphIndex[static_cast<std::size_t>(b)] = gi;
        // Each byte gets the same rounded advance, so columns line up even for characters the face
        // lacks.
        if (fixed) {
            advances_[static_cast<std::size_t>(b)] = m.tmAveCharWidth;
            continue;
        }
        int adv = 0;
        // linearHoriAdvance is 16.16 fixed point, so 7.6 pixels rounds to 8. A glyph that does not
        // load takes no room.
        if (FT_Load_Glyph(f, gi, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            adv = static_cast<int>(std::lround(f->glyph->linearHoriAdvance / 65536.0));
        advances_[static_cast<std::size_t>(b)] = adv;
    }
    BYTE familyBits = family == FaceFamily::Mono    ? FF_MODERN
                      : family == FaceFamily::Serif ? FF_ROMAN
                                                    : FF_SWISS;
    // Despite its name, TMPF_FIXED_PITCH is set for fonts of variable pitch in Windows.
    m.tmPitchAndFamily = static_cast<BYTE>(familyBits | TMPF_VECTOR | TMPF_TRUETYPE |
                                           (fixed ? 0 : TMPF_FIXED_PITCH));

    double scaleY = ppemY / upem;
    // The font's position is negative below the baseline, while the offset counts downwards and is
    // at least 1: -217 units of 2048 at 16 pixels per em is 1.7, so 2.
    underlineOffset_ = std::max(1, static_cast<int>(std::lround(-f->underline_position * scaleY)));
    lineThickness_ = std::max(1, static_cast<int>(std::lround(f->underline_thickness * scaleY)));
    strikeOffset_ = strike > 0 ? static_cast<int>(std::lround(strike * scaleY))
                               : std::max(1, static_cast<int>(m.tmAscent / 3));
    // Stored last, so face_ is set only for a complete font; glyphIndex() and glyph() take a null
    // one to mean there is nothing to draw.
    face_ = std::move(face);
}

unsigned RealFont::glyphIndex(unsigned char byte) const {
    return face_ ? face_->glyphIndex[byte] : 0;
}

const Glyph& RealFont::glyph(unsigned char byte) {
    std::optional<Glyph>& slot = glyphs_[byte];
    if (slot)
        return *slot;
    // Filled before anything can fail, so a glyph that cannot be loaded or rendered stays empty
    // and is not tried again.
    slot.emplace();
    if (!face_)
        return *slot;
    FT_Face f = face_->face;
    if (FT_Load_Glyph(f, face_->glyphIndex[byte], FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return *slot;
    // Emboldening works on the outline here, so it has to come before rendering.
    if (face_->synthBold)
        FT_GlyphSlot_Embolden(f->glyph);
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return *slot;
    const FT_Bitmap& bm = f->glyph->bitmap;
    Glyph& g = *slot;
    g.left = f->glyph->bitmap_left;
    g.top = f->glyph->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.alpha.resize(static_cast<std::size_t>(g.width) * g.height);
    // FreeType's rows may be padded and, with a negative pitch, run bottom up: at height 3 and
    // pitch -4, row 0 starts at byte 8. alpha is packed, width bytes a row, top row first.
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* src =
            bm.pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch
                          : bm.buffer + static_cast<std::ptrdiff_t>(g.height - 1 - y) * -bm.pitch;
        std::copy(src, src + g.width, g.alpha.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
    }
    return g;
}

} // namespace platform::gdi

// fontconfig loses a small block while it reads its configuration files, once per process;
// under the leak checker of the test build that would fail every program that draws text.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its exact C name and reads one rule per line; the rule
    // matches leaks with this library in their call stack.
    return "leak:libfontconfig.so\n";
}
