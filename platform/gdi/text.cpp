// Text metrics and output: TextOut, ExtTextOut, extents, faces.
#include "text.h"

#include "platform/region.h"
#include "platform/trace.h"
#include "printer.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

namespace platform::gdi {

std::string_view textOf(LPCSTR text, int count) {
    if (!text)
        return {};
    if (count < 0)
        return std::string_view(text);
    return std::string_view(text, static_cast<std::size_t>(count));
}

namespace {

int runWidth(RealFont& font, std::string_view text, const int* dx) {
    long long total = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        total += dx ? dx[i] : font.advance(static_cast<unsigned char>(text[i]));
    return clampCoord(total);
}

// Rows of a width known when compiling move as a few wide loads and stores.
template <int Width>
void copyRowsOf(Surface& s, const std::uint32_t* from, int height, int x, int y) {
    for (int row = y; row < y + height; ++row, from += Width)
        std::memcpy(s.row(row) + x, from, Width * sizeof(std::uint32_t));
}

template <int... Widths>
bool copyNarrowRows(std::integer_sequence<int, Widths...>, Surface& s, const std::uint32_t* from,
                    const Glyph& g, int x, int y) {
    return (
        (g.width == Widths + 1 ? (copyRowsOf<Widths + 1>(s, from, g.height, x, y), true) : false) ||
        ...);
}

// The glyph's picture on `back` copied to its place, row after row.
void copyGlyphPicture(Surface& s, const std::uint32_t* from, const Glyph& g, int x, int y) {
    if (copyNarrowRows(std::make_integer_sequence<int, 24>{}, s, from, g, x, y))
        return;
    for (int row = y; row < y + g.height; ++row, from += g.width)
        std::memcpy(s.row(row) + x, from,
                    static_cast<std::size_t>(g.width) * sizeof(std::uint32_t));
}

// The one colour of every pixel in `box`, where the box lies inside the limit and inside one
// clip rectangle; nothing where it does not.
std::optional<std::uint32_t> plainColourUnder(Target& t, const RECT& box, const RECT* limit) {
    if (limit && !rectCovers(*limit, box))
        return std::nullopt;
    if (std::none_of(t.clip().begin(), t.clip().end(),
                     [&](const RECT& c) { return rectCovers(c, box); }))
        return std::nullopt;
    const Surface& s = t.surface();
    const std::uint32_t back = s.row(box.top)[box.left];
    std::uint32_t differ = 0; // the whole box is read: glyphs are small, a branch per pixel costs
    for (int row = box.top; row < box.bottom; ++row) {
        const std::uint32_t* at = s.row(row);
        for (int x = box.left; x < box.right; ++x)
            differ |= at[x] ^ back;
    }
    if (differ != 0)
        return std::nullopt;
    return back;
}

// A glyph over pixels of one colour (its whole box inside the clip) is copied from its picture
// on that colour; false where it must be blended.
bool copyGlyphOnPlain(Target& t, RealFont& font, unsigned char byte, const Glyph& g, int x, int y,
                      std::uint32_t pixel, const RECT* limit) {
    if (t.mono())
        return false;
    const RECT box{x, y, x + g.width, y + g.height};
    const std::optional<std::uint32_t> back = plainColourUnder(t, box, limit);
    if (!back)
        return false;
    copyGlyphPicture(t.surface(), font.glyphPictures().picture(byte, g, pixel, *back).data(), g, x,
                     y);
    t.touch(box);
    return true;
}

// A whole run over pixels of one colour, its glyphs side by side and all inside one clip
// rectangle, is copied from the glyphs' pictures after one look at the pixels under its ink
// (rather than a look per glyph); false, drawing nothing, where that does not hold.
bool copyRunOnPlain(Target& t, RealFont& font, long long penX, long long baseline,
                    std::string_view text, const int* dx, const RECT* limit, std::uint32_t pixel) {
    struct Placed {
        const Glyph* glyph;
        unsigned char byte;
        int x, y;
    };
    constexpr std::size_t most = 128;
    if (t.mono() || text.empty() || text.size() > most)
        return false;
    std::array<Placed, most> placed;
    std::size_t count = 0;
    RECT ink{0, 0, 0, 0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        const Glyph& g = font.glyph(c);
        if (g.width > 0 && g.height > 0) {
            const int gx = clampCoord(penX + g.left), gy = clampCoord(baseline - g.top);
            // A glyph reaching back over the one before must be blended onto its ink.
            if (count > 0 && gx < ink.right)
                return false;
            const RECT box{gx, gy, gx + g.width, gy + g.height};
            ink = count == 0 ? box
                             : RECT{ink.left, std::min(ink.top, box.top), box.right,
                                    std::max(ink.bottom, box.bottom)};
            placed[count++] = Placed{&g, c, gx, gy};
        }
        penX += dx ? dx[i] : font.advance(c);
    }
    if (count == 0)
        return false;
    const std::optional<std::uint32_t> back = plainColourUnder(t, ink, limit);
    if (!back)
        return false;
    Surface& s = t.surface();
    GlyphPictures& pictures = font.glyphPictures();
    for (std::size_t i = 0; i < count; ++i) {
        const Placed& p = placed[i];
        copyGlyphPicture(s, pictures.picture(p.byte, *p.glyph, pixel, *back).data(), *p.glyph, p.x,
                         p.y);
    }
    t.touch(ink);
    return true;
}

// Fills the cells when opaque and blends the glyphs in.
int paintRun(Target& t, RealFont& font, int x, int y, std::string_view text, const int* dx,
             const RECT* limit, COLORREF color, bool opaque, COLORREF bk) {
    const TEXTMETRIC& m = font.metrics();
    int width = runWidth(font, text, dx);
    RECT cells{x, y, clampCoord(static_cast<long long>(x) + width),
               clampCoord(static_cast<long long>(y) + m.tmHeight)};
    if (opaque) {
        RECT box = limit ? rectIntersect(cells, *limit) : cells;
        fillRect(t, box, t.pixel(bk), R2_COPYPEN);
    }
    std::uint32_t pixel = t.pixel(color);
    RECT area = t.clipBounds();
    if (limit)
        area = rectIntersect(area, *limit);
    if (rectEmpty(area))
        return width;
    long long penX = x;
    long long baseline = static_cast<long long>(y) + m.tmAscent;
    const bool copied = copyRunOnPlain(t, font, penX, baseline, text, dx, limit, pixel);
    for (std::size_t i = 0; !copied && i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        int advance = dx ? dx[i] : font.advance(c);
        // Glyphs well outside the clip are not even looked at.
        if (penX + advance + m.tmMaxCharWidth >= area.left &&
            penX - m.tmMaxCharWidth < area.right) {
            const Glyph& g = font.glyph(c);
            const int gx = clampCoord(penX + g.left), gy = clampCoord(baseline - g.top);
            if (g.width > 0 && g.height > 0 &&
                !copyGlyphOnPlain(t, font, c, g, gx, gy, pixel, limit))
                blendMask(t, gx, gy, g.width, g.height, g.alpha.data(), g.width, pixel, limit);
        }
        penX += advance;
        if (penX > area.right + m.tmMaxCharWidth && !opaque)
            break;
    }
    int thick = font.lineThickness();
    if (m.tmUnderlined) {
        int uy = clampCoord(baseline + font.underlineOffset());
        RECT line{cells.left, uy, cells.right, uy + thick};
        fillRect(t, limit ? rectIntersect(line, *limit) : line, pixel, R2_COPYPEN);
    }
    if (m.tmStruckOut) {
        int sy = clampCoord(baseline - font.strikeOffset());
        RECT line{cells.left, sy, cells.right, sy + thick};
        fillRect(t, limit ? rectIntersect(line, *limit) : line, pixel, R2_COPYPEN);
    }
    return width;
}

// Whether every glyph of an opaque run lies within its cells, so that a picture of the
// cells is all that drawing the run changes.
bool inkInCells(RealFont& font, std::string_view text, int width) {
    const TEXTMETRIC& m = font.metrics();
    if (m.tmUnderlined || m.tmStruckOut)
        return false;
    long long penX = 0;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        const Glyph& g = font.glyph(c);
        long long left = penX + g.left, top = m.tmAscent - g.top;
        if (g.width > 0 && g.height > 0 &&
            (left < 0 || top < 0 || left + g.width > width || top + g.height > m.tmHeight))
            return false;
        penX += font.advance(c);
    }
    return true;
}

// A run drawn opaque the same way before is copied from its picture instead of painted.
bool copyKeptRun(Target& t, RealFont& font, int x, int y, std::string_view text, const RECT* limit,
                 COLORREF color, COLORREF bk) {
    constexpr long long largestPicture = 32768; // pixels
    if (t.mono() || text.empty())
        return false;
    RunPictures::Run* run = font.runPictures().find(text, t.pixel(color), t.pixel(bk));
    if (!run || run->state == RunPictures::State::Unsuitable)
        return false;
    if (run->state == RunPictures::State::Seen) {
        int width = runWidth(font, text, nullptr);
        int height = font.metrics().tmHeight;
        if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > largestPicture ||
            !inkInCells(font, text, width)) {
            run->state = RunPictures::State::Unsuitable;
            return false;
        }
        run->picture.resize(width, height, 0);
        Target picture(run->picture);
        paintRun(picture, font, 0, 0, text, nullptr, nullptr, color, true, bk);
        run->text = text;
        run->state = RunPictures::State::Made;
    }
    copySurface(t, run->picture, POINT{x, y}, limit);
    return true;
}

} // namespace

int drawRun(Target& t, RealFont& font, int x, int y, std::string_view text, const int* dx,
            const RECT* limit, COLORREF color, bool opaque, COLORREF bk) {
    if (opaque && !dx && copyKeptRun(t, font, x, y, text, limit, color, bk))
        return runWidth(font, text, nullptr);
    return paintRun(t, font, x, y, text, dx, limit, color, opaque, bk);
}

void underlineChar(Target& t, RealFont& font, int x, int y, std::string_view text,
                   std::size_t index, const RECT* limit, COLORREF color) {
    if (index >= text.size())
        return;
    long long left = static_cast<long long>(x) + font.width(text.substr(0, index));
    long long right = left + font.advance(static_cast<unsigned char>(text[index]));
    int uy =
        clampCoord(static_cast<long long>(y) + font.metrics().tmAscent + font.underlineOffset());
    RECT line{clampCoord(left), uy, clampCoord(right), uy + font.lineThickness()};
    fillRect(t, limit ? rectIntersect(line, *limit) : line, t.pixel(color), R2_COPYPEN);
}

namespace {

void appendNumber(std::string& out, long value) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

void appendHexByte(std::string& out, unsigned value) {
    constexpr const char* digits = "0123456789ABCDEF";
    out += digits[(value >> 4) & 15];
    out += digits[value & 15];
}

} // namespace

// Built by appending rather than formatting: every line drawn is traced while tests look on.
void traceText(DC& dc, std::string_view text, const RECT& area) {
    if (dc.kind != DCKind::Display || !traceOn(TraceChannel::Text))
        return;
    const LOGFONT& log = currentFont(dc).log;
    COLORREF c = dc.s.textColor;
    std::string line = traceQuote(text);
    line.reserve(line.size() + 96);
    line += " at ";
    appendNumber(line, area.left);
    line += ',';
    appendNumber(line, area.top);
    line += '-';
    appendNumber(line, area.right);
    line += ',';
    appendNumber(line, area.bottom);
    line += " color #";
    appendHexByte(line, GetRValue(c));
    appendHexByte(line, GetGValue(c));
    appendHexByte(line, GetBValue(c));
    line += " font ";
    line += traceQuote(std::string_view(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE)));
    line += ' ';
    appendNumber(line, static_cast<long>(log.lfHeight));
    line += ' ';
    appendNumber(line, static_cast<long>(log.lfWeight));
    traceWrite(TraceChannel::Text, line);
}

} // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

namespace {

// Where a text starts (top-left of its first cell, logical) under the DC's text alignment.
POINT alignedStart(DC& dc, RealFont& font, int x, int y, int width) {
    UINT align = dc.s.textAlign;
    long long sx = x, sy = y;
    if (align & TA_UPDATECP) {
        sx = dc.s.position.x;
        sy = dc.s.position.y;
    }
    switch (align & TA_CENTER) {
    case TA_CENTER:
        sx -= width / 2;
        break;
    case TA_RIGHT:
        sx -= width;
        break;
    default:
        break;
    }
    switch (align & TA_BASELINE) {
    case TA_BASELINE:
        sy -= font.metrics().tmAscent;
        break;
    case TA_BOTTOM:
        sy -= font.metrics().tmHeight;
        break;
    default:
        break;
    }
    return POINT{clampCoord(sx), clampCoord(sy)};
}

void advancePosition(DC& dc, int width) {
    if (!(dc.s.textAlign & TA_UPDATECP))
        return;
    switch (dc.s.textAlign & TA_CENTER) {
    case TA_RIGHT:
        dc.s.position.x = clampCoord(static_cast<long long>(dc.s.position.x) - width);
        break;
    case TA_CENTER:
        break;
    default:
        dc.s.position.x = clampCoord(static_cast<long long>(dc.s.position.x) + width);
        break;
    }
}

BOOL textOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int count,
             const int* dx) {
    DC* dc = findDC(hdc);
    if (!dc || count < 0 || (!text && count > 0))
        return FALSE;
    std::string_view s = textOf(text, count);
    RealFont& font = realFont(currentFont(*dc));
    long long total = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        total += dx ? dx[i] : font.advance(static_cast<unsigned char>(s[i]));
    int width = clampCoord(total);
    if (dc->kind == DCKind::Printer) {
        POINT start = alignedStart(*dc, font, x, y, width);
        POINT d = toDevice(*dc, start.x, start.y);
        std::optional<RECT> clip;
        if (rect && (options & ETO_CLIPPED))
            clip = toDevice(*dc, *rect);
        printText(*dc, font, d.x, d.y, s, dx, clip ? &*clip : nullptr, dc->s.bkMode == OPAQUE);
        advancePosition(*dc, width);
        return TRUE;
    }
    Target t(*dc);
    std::optional<RECT> limit;
    if (rect) {
        RECT d = toDevice(*dc, *rect);
        if (options & ETO_OPAQUE)
            fillRect(t, d, t.pixel(dc->s.bkColor), R2_COPYPEN);
        if (options & ETO_CLIPPED)
            limit = d;
    }
    POINT start = alignedStart(*dc, font, x, y, width);
    POINT d = toDevice(*dc, start.x, start.y);
    drawRun(t, font, d.x, d.y, s, dx, limit ? &*limit : nullptr, dc->s.textColor,
            dc->s.bkMode == OPAQUE, dc->s.bkColor);
    advancePosition(*dc, width);
    if (!s.empty())
        traceText(*dc, s,
                  RECT{d.x, d.y, clampCoord(static_cast<long long>(d.x) + width),
                       clampCoord(static_cast<long long>(d.y) + font.metrics().tmHeight)});
    return TRUE;
}

// Width of a text with tabs expanded to the given stops (or every 8 average widths).
// `origin` is how far the text's start lies right of the tab origin.
int tabbedWidth(RealFont& font, std::string_view s, int tabCount, const int* tabStops, int origin) {
    int defaultTab = 8 * font.metrics().tmAveCharWidth;
    long long x = 0;
    for (char c : s) {
        if (c != '\t') {
            x += font.advance(static_cast<unsigned char>(c));
            continue;
        }
        long long next = 0;
        if (tabStops && tabCount > 1) {
            next = x + 1;
            bool found = false;
            for (int i = 0; i < tabCount; ++i) {
                if (tabStops[i] - origin > x) {
                    next = tabStops[i] - origin;
                    found = true;
                    break;
                }
            }
            if (!found)
                next = x + font.advance(' ');
        } else {
            int step = tabStops && tabCount == 1 && tabStops[0] > 0 ? tabStops[0] : defaultTab;
            next = (x / step + 1) * step;
        }
        x = next;
    }
    return clampCoord(x);
}

} // namespace

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics) {
    DC* dc = findDC(hdc);
    if (!dc || !metrics)
        return FALSE;
    *metrics = realFont(currentFont(*dc)).metrics();
    return TRUE;
}

int GetTextFace(HDC hdc, int bufferSize, LPSTR face) {
    DC* dc = findDC(hdc);
    if (!dc)
        return 0;
    const LOGFONT& log = currentFont(*dc).log;
    std::string name(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE));
    if (name.empty())
        name = realFont(currentFont(*dc)).fileFamily();
    if (!face)
        return static_cast<int>(name.size()) + 1;
    if (bufferSize <= 0)
        return 0;
    std::size_t n = std::min(name.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
    return static_cast<int>(n);
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size) {
    DC* dc = findDC(hdc);
    if (!dc || !size || count < 0 || (!text && count > 0))
        return FALSE;
    RealFont& font = realFont(currentFont(*dc));
    size->cx = font.width(textOf(text, count));
    size->cy = font.metrics().tmHeight;
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size) {
    return GetTextExtentPoint(hdc, text, count, size);
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    SIZE s{0, 0};
    if (!GetTextExtentPoint(hdc, text, count, &s))
        return 0;
    return static_cast<DWORD>(MAKELONG(s.cx, s.cy));
}

BOOL GetCharWidth(HDC hdc, UINT first, UINT last, int* widths) {
    DC* dc = findDC(hdc);
    if (!dc || !widths || first > last || last > 255)
        return FALSE;
    RealFont& font = realFont(currentFont(*dc));
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = font.advance(static_cast<unsigned char>(c));
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    return textOut(hdc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx) {
    if (count > 0x7FFFFFFF)
        return FALSE;
    return textOut(hdc, x, y, options, rect, text, static_cast<int>(count), dx);
}

LONG TabbedTextOut(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const int* tabStops,
                   int tabOrigin) {
    DC* dc = findDC(hdc);
    if (!dc || count < 0 || (!text && count > 0))
        return 0;
    std::string_view s = textOf(text, count);
    RealFont& font = realFont(currentFont(*dc));
    // Each piece between tabs is drawn where the stops put it.
    int origin = clampCoord(static_cast<long long>(x) - tabOrigin);
    std::size_t begin = 0;
    while (begin <= s.size()) {
        std::size_t end = s.find('\t', begin);
        if (end == std::string_view::npos)
            end = s.size();
        int offset = tabbedWidth(font, s.substr(0, begin), tabCount, tabStops, origin);
        if (end > begin)
            textOut(hdc, clampCoord(static_cast<long long>(x) + offset), y, 0, nullptr,
                    s.data() + begin, static_cast<int>(end - begin), nullptr);
        begin = end + 1;
    }
    int width = tabbedWidth(font, s, tabCount, tabStops, origin);
    return MAKELONG(width, font.metrics().tmHeight);
}

DWORD GetTabbedTextExtent(HDC hdc, LPCSTR text, int count, int tabCount, const int* tabStops) {
    DC* dc = findDC(hdc);
    if (!dc || count < 0 || (!text && count > 0))
        return 0;
    RealFont& font = realFont(currentFont(*dc));
    int width = tabbedWidth(font, textOf(text, count), tabCount, tabStops, 0);
    return static_cast<DWORD>(MAKELONG(width, font.metrics().tmHeight));
}
