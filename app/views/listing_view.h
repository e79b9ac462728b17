// What the listing window shows: the first row and column in view with their clamps, the
// keys and scroll codes that move them, and the text of one line. No drawing here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellory {

struct ListingView {
    std::int32_t rowCount = 1;
    int widthLimit = 1; // the row width + 5
    int topRow = 1;     // the row in the first line, from 1
    int firstColumn = 1;
    int pageLines = 1; // whole lines that fit
    int columns = 1;   // characters that fit across

    // Moves with the clamps: the last full page at most, the first row at least.
    void setTopRow(std::int32_t row);
    // Column 1 to widthLimit.
    void setFirstColumn(int column);
};

enum class ListingMove { Vertical, Horizontal, Close, Unknown };

// The listing's keys (virtual-key codes) applied to the view.
ListingMove applyListingKey(ListingView& view, int vk);

// Where a scroll-bar code takes a bar that stands at position; the vertical page is
// pageLines - 1 rows, the horizontal page 40 columns. The caller clamps.
int scrolledPosition(int position, int code, int thumb, int pageStep);
inline int verticalPageStep(const ListingView& view) {
    return view.pageLines - 1;
}
constexpr int kHorizontalPageStep = 40;

// One line: the row number right-aligned in 4 characters (its last 4 digits when longer), a
// blank, then the row's columns characters from firstColumn, filled with blanks to columns
// when that text falls short of columns - 1.
std::string listingLine(std::string_view row, std::int32_t rowNumber, int firstColumn, int columns);

} // namespace vellory
