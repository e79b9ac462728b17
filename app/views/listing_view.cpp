#include "views/listing_view.h"

#include <algorithm>

namespace vellory {

namespace {

// Virtual-key codes, as the platform numbers them.
constexpr int kEscape = 0x1B;
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;

// Scroll-bar codes.
constexpr int kLineUp = 0;
constexpr int kLineDown = 1;
constexpr int kPageUpCode = 2;
constexpr int kPageDownCode = 3;
constexpr int kThumbTrack = 5;

} // namespace

void ListingView::setTopRow(std::int32_t row) {
    row = std::min<std::int32_t>(row, rowCount - pageLines + 1);
    topRow = static_cast<int>(std::max<std::int32_t>(row, 1));
}

void ListingView::setFirstColumn(int column) {
    firstColumn = std::max(std::min(column, widthLimit), 1);
}

ListingMove applyListingKey(ListingView& view, int vk) {
    switch (vk) {
    case kEscape:
        return ListingMove::Close;
    case kPageUp:
        view.setTopRow(view.topRow - (view.pageLines - 1));
        return ListingMove::Vertical;
    case kPageDown:
        view.setTopRow(view.topRow + (view.pageLines - 1));
        return ListingMove::Vertical;
    case kEnd:
        view.setTopRow(view.rowCount - 1);
        return ListingMove::Vertical;
    case kHome:
        view.setTopRow(1);
        return ListingMove::Vertical;
    case kUp:
        view.setTopRow(view.topRow - 1);
        return ListingMove::Vertical;
    case kDown:
        view.setTopRow(view.topRow + 1);
        return ListingMove::Vertical;
    case kLeft:
        view.setFirstColumn(view.firstColumn - 1);
        return ListingMove::Horizontal;
    case kRight:
        view.setFirstColumn(view.firstColumn + 1);
        return ListingMove::Horizontal;
    default:
        return ListingMove::Unknown;
    }
}

int scrolledPosition(int position, int code, int thumb, int pageStep) {
    switch (code) {
    case kLineUp:
        return position - 1;
    case kLineDown:
        return position + 1;
    case kPageUpCode:
        return position - pageStep;
    case kPageDownCode:
        return position + pageStep;
    case kThumbTrack:
        return thumb;
    default:
        return position;
    }
}

std::string listingLine(std::string_view row, std::int32_t rowNumber, int firstColumn,
                        int columns) {
    std::string number = std::to_string(rowNumber);
    if (number.size() > 4) {
        number.erase(0, number.size() - 4);
    }
    std::string line(4 - number.size(), ' ');
    line += number;
    line += ' ';
    const auto start = static_cast<std::size_t>(std::max(firstColumn, 1) - 1);
    const auto wanted = static_cast<std::size_t>(std::max(columns, 0));
    std::string text(start < row.size() ? row.substr(start, wanted) : std::string_view());
    if (static_cast<int>(text.size()) < columns - 1) {
        text.resize(wanted, ' ');
    }
    return line + text;
}

} // namespace vellory
