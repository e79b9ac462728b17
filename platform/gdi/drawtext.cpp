// DrawText: formatted text in a rectangle, with prefixes, tabs, word breaks and alignment.
#include "printer.h"
#include "text.h"

#include <algorithm>
#include <vector>

using namespace platform;
using namespace platform::gdi;

namespace {

// A line whose prefixes are already gone, so the indices count characters as drawn, not as passed
// in.
struct Line {
    std::string text;
    std::vector<std::size_t> underlined; // indices into text
};

// Takes the "&" prefixes out: "&x" underlines x, "&&" is one "&".
Line stripPrefixes(std::string_view s, bool prefixes) {
    Line line;
    if (!prefixes) {
        line.text = s;
        return line;
    }
    line.text.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            line.text += s[i];
            continue;
        }
        // A lone "&" at the very end has nothing to underline and is dropped.
        if (i + 1 >= s.size())
            break;
        ++i;
        // The size before the append is the index the next character will get: "E&xit" becomes
        // "Exit" with 1 underlined, while "A&&B" becomes "A&B" with none.
        if (s[i] != '&')
            line.underlined.push_back(line.text.size());
        line.text += s[i];
    }
    return line;
}

// At least 1, because lineWidth divides by it.
int tabStep(RealFont& font) {
    return std::max(1, 8 * static_cast<int>(font.metrics().tmAveCharWidth));
}

// Width of a line, with tabs at every 8 average widths when they are expanded.
int lineWidth(RealFont& font, std::string_view s, bool tabs) {
    if (!tabs)
        return font.width(s);
    // A tab moves on to the next stop even when x is already on one: with a step of 56, both 60
    // and 56 go to 112.
    long long x = 0;
    for (char c : s)
        x = c == '\t' ? (x / tabStep(font) + 1) * tabStep(font)
                      : x + font.advance(static_cast<unsigned char>(c));
    return clampCoord(x);
}

// The pieces are views into s and last only as long as its characters. CR LF counts as one break,
// a lone CR or LF as one each, and a text ending in a break yields a last, empty piece.
std::vector<std::string_view> splitParagraphs(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n')
            continue;
        out.push_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    out.push_back(s.substr(start));
    return out;
}

Line slice(const Line& line, std::size_t from, std::size_t to) {
    Line out;
    out.text = line.text.substr(from, to - from);
    // Underlines outside the piece are dropped and the rest renumbered: index 8 in a piece cut
    // from 7 becomes 1.
    for (std::size_t u : line.underlined)
        if (u >= from && u < to)
            out.underlined.push_back(u - from);
    return out;
}

// Breaks a line between words so that each piece fits `width`; a word wider than that stays
// whole on its own line.
void wrap(RealFont& font, const Line& line, int width, bool tabs, std::vector<Line>& out) {
    const std::string& s = line.text;
    // Skips the spaces in front of a word before looking for its end, so a piece grows by the gap
    // and the word together.
    auto wordEnd = [&](std::size_t p) {
        while (p < s.size() && s[p] == ' ')
            ++p;
        std::size_t e = s.find(' ', p);
        return e == std::string::npos ? s.size() : e;
    };
    std::size_t start = 0;
    // At 10 pixels a character and a width of 70, "aa bbb cc" first ends at 2, grows to 6 (60
    // pixels), stops short of 9 (90 pixels) and goes on with "cc" at 7. The body runs once even
    // for an empty line, so blank paragraphs keep their height.
    do {
        std::size_t end = wordEnd(start);
        while (end < s.size()) {
            std::size_t next = wordEnd(end);
            if (lineWidth(font, std::string_view(s).substr(start, next - start), tabs) > width)
                break;
            end = next;
        }
        out.push_back(slice(line, start, end));
        start = end;
        while (start < s.size() && s[start] == ' ')
            ++start;
    } while (start < s.size());
}

void endEllipsis(RealFont& font, Line& line, int width, bool tabs) {
    if (lineWidth(font, line.text, tabs) <= width)
        return;
    std::string dots = "...";
    // Each try measures the dots too: at 10 pixels a character and a width of 60, "document"
    // shrinks to "doc...". When not even the dots fit, they are left alone on the line.
    while (!line.text.empty() && lineWidth(font, line.text + dots, tabs) > width)
        line.text.pop_back();
    line.text += dots;
}

void drawLineText(Target& t, RealFont& font, int x, int y, const std::string& s, bool tabs,
                  const RECT* limit, DC& dc) {
    bool opaque = dc.s.bkMode == OPAQUE;
    // A printer's page is drawn through its own renderer.
    auto run = [&](int at, std::string_view piece) {
        if (dc.kind == DCKind::Printer)
            printText(dc, font, at, y, piece, nullptr, limit, opaque);
        else
            drawRun(t, font, at, y, piece, nullptr, limit, dc.s.textColor, opaque, dc.s.bkColor);
    };
    if (!tabs) {
        run(x, s);
        return;
    }
    std::size_t begin = 0;
    while (begin <= s.size()) {
        std::size_t end = s.find('\t', begin);
        if (end == std::string::npos)
            end = s.size();
        // Measured from the start of the line, not from the previous piece, so the tab stops stay
        // where lineWidth puts them.
        int offset = lineWidth(font, std::string_view(s).substr(0, begin), true);
        run(clampCoord(static_cast<long long>(x) + offset),
            std::string_view(s).substr(begin, end - begin));
        begin = end + 1;
    }
}

} // namespace

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DC* dc = findDC(hdc);
    if (!dc || !rect || !text)
        return 0;
    // Unlike TextOut's, DrawText's text ends at a NUL within its count as well.
    std::string_view s = textOf(text, count);
    s = s.substr(0, s.find('\0'));
    // A count of 0 draws and measures nothing; so does an empty text broken into lines.
    if (count == 0)
        return 0;
    // For measuring, the rectangle collapses onto its top left corner. A single line goes on
    // instead, and its empty text still measures one line high.
    if (s.empty() && !(format & DT_SINGLELINE)) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    RealFont& font = realFont(currentFont(*dc));
    const TEXTMETRIC& m = font.metrics();
    int lineHeight = m.tmHeight + ((format & DT_EXTERNALLEADING) ? m.tmExternalLeading : 0);
    bool single = format & DT_SINGLELINE;
    bool tabs = format & DT_EXPANDTABS;
    bool prefixes = !(format & DT_NOPREFIX);
    long long boxWidth = static_cast<long long>(rect->right) - rect->left;

    std::vector<Line> lines;
    std::string shown; // the text as it reads, for the trace (of a single line: the line itself)
    if (single) {
        if (s.find_first_of("\r\n") == std::string_view::npos) {
            lines.push_back(stripPrefixes(s, prefixes));
        } else {
            std::string flat;
            flat.reserve(s.size());
            for (char c : s)
                if (c != '\r' && c != '\n')
                    flat += c;
            lines.push_back(stripPrefixes(flat, prefixes));
        }
        // An ellipsis changes the line; the trace tells the text given.
        if (format & DT_END_ELLIPSIS)
            shown = lines.back().text;
    } else {
        bool first = true;
        for (std::string_view para : splitParagraphs(s)) {
            Line line = stripPrefixes(para, prefixes);
            // Joined before wrapping, so the traced text does not depend on the width of the
            // rectangle.
            shown += (first ? "" : "\r\n") + line.text;
            first = false;
            if (format & DT_WORDBREAK)
                wrap(font, line, clampCoord(boxWidth), tabs, lines);
            else
                lines.push_back(std::move(line));
        }
    }
    // Runs after wrapping, so a word that wrap left wider than the box is shortened here.
    if (format & DT_END_ELLIPSIS)
        for (Line& line : lines)
            endEllipsis(font, line, clampCoord(boxWidth), tabs);

    int total = clampCoord(static_cast<long long>(lines.size()) * lineHeight);
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, lineWidth(font, line.text, tabs));
        long long right = static_cast<long long>(rect->left) + widest;
        // Wrapped text keeps the right edge and only an overlong word moves it out: from left 10
        // and right 110, a widest line of 60 leaves 110, where unwrapped text would give 70.
        if ((format & DT_WORDBREAK) && !single)
            right = std::max<long long>(right, rect->right);
        rect->right = clampCoord(right);
        rect->bottom = clampCoord(static_cast<long long>(rect->top) + total);
        return total;
    }

    long long top = rect->top;
    // With top 10, bottom 50 and a line height of 16, the text starts at 22. Several lines start
    // at the top whatever these flags say.
    if (single && (format & DT_VCENTER))
        top = rect->top + (static_cast<long long>(rect->bottom) - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = static_cast<long long>(rect->bottom) - lineHeight;

    Target t(*dc);
    RECT box = toDevice(*dc, *rect);
    const RECT* limit = (format & DT_NOCLIP) ? nullptr : &box;
    long long y = top;
    for (const Line& line : lines) {
        int w = lineWidth(font, line.text, tabs);
        long long x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (boxWidth - w) / 2;
        else if (format & DT_RIGHT)
            x = static_cast<long long>(rect->right) - w;
        POINT d = toDevice(*dc, clampCoord(x), clampCoord(y));
        drawLineText(t, font, d.x, d.y, line.text, tabs, limit, *dc);
        for (std::size_t u : line.underlined)
            underlineChar(t, font, d.x, d.y, line.text, u, limit, dc->s.textColor);
        y += lineHeight;
    }
    traceText(*dc,
              single && !(format & DT_END_ELLIPSIS) ? std::string_view(lines.front().text)
                                                    : std::string_view(shown),
              box);
    // The result then reaches from the rectangle's top to the bottom of the text: for a line of 16
    // that starts 12 below the top, 28.
    if (format & (DT_VCENTER | DT_BOTTOM))
        return clampCoord(top - rect->top + total);
    return total;
}
