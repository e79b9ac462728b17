// Text on a printer page: the realised font's own outlines through cairo, placed glyph by
// glyph at the advances the screen uses, with the characters beside them so that the PDF
// holds text that can be searched and copied.
#include "printer.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <vector>

namespace platform::gdi {
namespace {

// Looks the face up by file, index and synthesis flags and builds it on a miss. The cache in
// p.faces owns the new face, so the caller must not destroy the returned pointer.
cairo_font_face_t* faceFor(PrinterDevice& p, const FaceSource& source) {
    std::string key = source.path + "#" + std::to_string(source.index) +
                      (source.synthBold ? "b" : "") + (source.synthItalic ? "i" : "");
    if (auto it = p.faces.find(key); it != p.faces.end())
        return it->second.get();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(source.path.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, source.index);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    // Bold and oblique are set on the face itself, which is why the key carries them: a plain and
    // an emboldened use of one file need separate entries.
    unsigned synth = 0;
    if (source.synthBold)
        synth |= CAIRO_FT_SYNTHESIZE_BOLD;
    if (source.synthItalic)
        synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    if (synth)
        cairo_ft_font_face_set_synthesize(face, synth);
    p.faces.emplace(key, face);
    return face;
}

// Writes one to three bytes, enough for code points up to U+FFFF. For U+20AC the last branch gives
// 0xE2, 0x82, 0xAC.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Collects the whole run before a single cairo call, since text, glyphs and clusters must describe
// one another. When dx is given it needs one advance for each byte of text.
void showGlyphs(cairo_t* cr, PrinterDevice& p, RealFont& font, const FaceSource& source, int x,
                int baseline, std::string_view text, const int* dx) {
    cairo_set_font_face(cr, faceFor(p, source));
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, source.ppemX, source.ppemY);
    cairo_set_font_matrix(cr, &size);
    // With hinting off the outlines keep their true shape; the glyph positions come from the
    // advances below, not from cairo.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string utf8;
    long long penX = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The character code goes into the PDF text, while the raw byte picks the glyph. Control
        // codes add neither, but they still move the pen, so that dx stays in step with the bytes.
        std::uint32_t cp = codePoint(font.charMap(), byte);
        if (cp >= ' ') {
            std::size_t before = utf8.size();
            appendUtf8(utf8, cp);
            glyphs.push_back(cairo_glyph_t{font.glyphIndex(byte), static_cast<double>(penX),
                                           static_cast<double>(baseline)});
            // The cluster ties the bytes just appended to one glyph. Cairo rejects clusters that
            // do not add up to the full text and glyph counts.
            clusters.push_back(cairo_text_cluster_t{static_cast<int>(utf8.size() - before), 1});
        }
        penX += dx ? dx[i] : font.advance(byte);
    }
    if (!glyphs.empty())
        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(),
                               static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
}

} // namespace

void printText(DC& dc, RealFont& font, int x, int y, std::string_view text, const int* dx,
               const RECT* clip, bool opaque) {
    PrinterDevice& p = *dc.printer;
    if (!p.inDocument)
        return;
    p.pageStarted = true;
    cairo_t* cr = p.cairo.get();
    const TEXTMETRIC& m = font.metrics();
    // Summed by the same rule as the pen in showGlyphs, so that the background and the rules end
    // where the glyph run does.
    long long width = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        width += dx ? dx[i] : font.advance(static_cast<unsigned char>(text[i]));
    // Cairo can narrow a clip but not widen it, so the one set below has to be undone by the
    // restore at the end.
    cairo_save(cr);
    if (clip) {
        cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left,
                        clip->bottom - clip->top);
        cairo_clip(cr);
    }
    if (opaque) {
        setColor(cr, dc.s.bkColor);
        cairo_rectangle(cr, x, y, static_cast<double>(width), m.tmHeight);
        cairo_fill(cr);
    }
    setColor(cr, dc.s.textColor);
    // y is the top of the cell. With y 100 and ascent 20 the baseline is 120, and a strike offset
    // of 6 puts the top of that rule at 114.
    int baseline = y + m.tmAscent;
    if (const auto& source = font.source())
        showGlyphs(cr, p, font, *source, x, baseline, text, dx);
    auto rule = [&](int top) {
        cairo_rectangle(cr, x, top, static_cast<double>(width), font.lineThickness());
        cairo_fill(cr);
    };
    if (m.tmUnderlined)
        rule(baseline + font.underlineOffset());
    if (m.tmStruckOut)
        rule(baseline - font.strikeOffset());
    cairo_restore(cr);
}

} // namespace platform::gdi
