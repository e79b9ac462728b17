#include "frame/list_view.h"

#include "win/user.h"

#include <algorithm>

namespace filedeck {

void ListView::fixTopLine() {
    topLine = std::max(std::min(topLine, lineCount - linesPerPage + 1), 1);
}

void ListView::fixLeftColumn() {
    leftColumn = std::clamp(leftColumn, 1, LAST_LEFT_COLUMN);
}

ViewKey ListView::key(int virtualKey) {
    switch (virtualKey) {
    case VK_PRIOR:
        topLine -= linesPerPage - 1;
        break;
    case VK_NEXT:
        topLine += linesPerPage - 1;
        break;
    case VK_END:
        topLine = lineCount - 1;
        break;
    case VK_HOME:
        topLine = 1;
        break;
    case VK_UP:
        topLine -= 1;
        break;
    case VK_DOWN:
        topLine += 1;
        break;
    case VK_LEFT:
        leftColumn -= 1;
        fixLeftColumn();
        return ViewKey::Moved;
    case VK_RIGHT:
        leftColumn += 1;
        fixLeftColumn();
        return ViewKey::Moved;
    case VK_ESCAPE:
        return ViewKey::Leave;
    default:
        return ViewKey::Unknown;
    }
    fixTopLine();
    return ViewKey::Moved;
}

void ListView::scrollVertical(int code, int barPosition, int thumbPosition) {
    topLine = barPosition;
    switch (code) {
    case SB_LINEUP:
        topLine -= 1;
        break;
    case SB_LINEDOWN:
        topLine += 1;
        break;
    case SB_PAGEUP:
        topLine -= linesPerPage - 1;
        break;
    case SB_PAGEDOWN:
        topLine += linesPerPage - 1;
        break;
    case SB_THUMBTRACK:
        topLine = thumbPosition;
        break;
    default:
        break;
    }
    fixTopLine();
}

void ListView::scrollHorizontal(int code, int barPosition, int thumbPosition) {
    leftColumn = barPosition;
    switch (code) {
    case SB_LINELEFT:
        leftColumn -= 1;
        break;
    case SB_LINERIGHT:
        leftColumn += 1;
        break;
    case SB_PAGELEFT:
        leftColumn -= COLUMN_PAGE;
        break;
    case SB_PAGERIGHT:
        leftColumn += COLUMN_PAGE;
        break;
    case SB_THUMBTRACK:
        leftColumn = thumbPosition;
        break;
    default:
        break;
    }
    fixLeftColumn();
}

std::string screenLine(std::string_view line, int leftColumn, int columns) {
    const auto width = static_cast<std::size_t>(std::max(columns, 0));
    const auto from = static_cast<std::size_t>(std::max(leftColumn, 1) - 1);
    std::string shown(from < line.size() ? line.substr(from, width) : std::string_view{});
    shown.resize(width, ' ');
    // A NUL shows as a blank, as the item viewer shows one.
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    return shown;
}

} // namespace filedeck
