// Where the text viewer stands in its file (top line, left column) and how keys and scroll
// bars move it; apart from any window, so that its clamps can be tested on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace filedeck {

// The left column goes no further than this, however long the lines are.
constexpr int LAST_LEFT_COLUMN = 80;
// A page step of the horizontal bar, in columns.
constexpr int COLUMN_PAGE = 40;

enum class ViewKey { Moved, Leave, Unknown };

struct ListView {
    int lineCount = 0;
    int linesPerPage = 0;
    int topLine = 1;    // from 1
    int leftColumn = 1; // from 1

    // The top line kept where a full page still fits, and never above line 1.
    void fixTopLine();
    void fixLeftColumn();

    // Page Up and Down, End, Home, the arrows (with their clamps) and Esc.
    ViewKey key(int virtualKey);
    // A scroll-bar action from the bar's current position; thumbPosition is the dragged
    // thumb's. The codes are those of WM_VSCROLL and WM_HSCROLL.
    void scrollVertical(int code, int barPosition, int thumbPosition);
    void scrollHorizontal(int code, int barPosition, int thumbPosition);
};

// The characters of a line from the left column on that fit the screen line, blank-filled to
// the width so that the rest of the screen line is painted over; a NUL shows as a blank.
std::string screenLine(std::string_view line, int leftColumn, int columns);

} // namespace filedeck
