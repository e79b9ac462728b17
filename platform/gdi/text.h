// Text output shared by TextOut, ExtTextOut and DrawText.
#pragma once

#include "dc.h"
#include "fonts.h"

#include <string_view>

namespace platform::gdi {

// Draws one line with the top-left corner of its first cell at surface point (x, y); `dx`
// gives each character's advance when not null. `limit` narrows the clip. The background of
// the cells is filled with the background colour when `opaque`.
// Returns the width drawn.
int drawRun(Target& t, RealFont& font, int x, int y, std::string_view text, const int* dx,
            const RECT* limit, COLORREF color, bool opaque, COLORREF bk);
// Underlines the character at `index` of a line drawn at (x, y), as a prefix "&" asks.
void underlineChar(Target& t, RealFont& font, int x, int y, std::string_view text,
                   std::size_t index, const RECT* limit, COLORREF color);

// The "text" trace line of a text drawn on a display DC, `area` in screen coordinates.
void traceText(DC& dc, std::string_view text, const RECT& area);

// The text of a (text, count) pair: count -1 means it ends at its NUL; otherwise it is count
// bytes long, a NUL within them drawn and measured as a character of the font.
std::string_view textOf(LPCSTR text, int count);

} // namespace platform::gdi
