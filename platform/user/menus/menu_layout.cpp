/*
 * Computes item rectangles for a menu bar and for a pop-up, and finds the item under a point in
 * either result. The bar is filled left to right in one pass, wrapping into lines and pushing
 * right-justified items over as each line ends. A pop-up takes two passes, since a column's width
 * is known only after its last item has been measured. Both results keep one entry per menu item,
 * separators included, so indexes match menu positions.
 */
#include "menus/menu_layout.h"

#include "menus/menu_label.h"

#include <algorithm>

namespace platform::menus {
namespace {

bool contains(const RECT& r, POINT p) {
    // Right and bottom are exclusive, so a point on the edge two neighbours share belongs to just
    // one of them.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

int barItemWidth(const MenuItem& item, const MeasureText& measure, const MenuMetrics& m) {
    if (item.isSeparator())
        return m.barItemPad;
    MenuLabel label = parseMenuLabel(item.text);
    // A text 30 wide with the default padding of 6 gives 42.
    return measure(label.text, item.flags & MF_DEFAULT).cx + 2 * m.barItemPad;
}

bool rightJustified(const MenuItem& item) {
    return (item.flags & MF_HELP) || (!item.text.empty() && item.text.front() == '\b');
}

// Moves the items of a line from `first` on so that the last ends at the bar's right end.
void pushRight(std::vector<RECT>& items, std::size_t first, std::size_t end, int width) {
    if (first >= end)
        return;
    // With a bar 300 wide and the last item ending at 220, the items move 80 to the right; a line
    // that already reaches the end stays put.
    int shift = width - items[end - 1].right;
    if (shift <= 0)
        return;
    for (std::size_t i = first; i < end; ++i) {
        items[i].left += shift;
        items[i].right += shift;
    }
}

} // namespace

const MenuMetrics& menuMetrics() {
    static const MenuMetrics metrics;
    return metrics;
}

BarLayout layoutMenuBar(const Menu& menu, int width, const MeasureText& measure,
                        const MenuMetrics& m) {
    BarLayout layout;
    layout.items.resize(menu.items.size());
    int x = 0;
    int top = 0;
    std::size_t lineStart = 0;
    std::size_t rightFrom = menu.items.size(); // first right-justified item of the line
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        int w = barItemWidth(item, measure, m);
        // The first item of a line never breaks, even when wider than the bar, so no line is left
        // empty. At width 100, the third of three items 42 wide starts a new line, as 84 + 42 is
        // 126.
        bool breakHere =
            i > lineStart && ((item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) || x + w > width);
        if (breakHere) {
            if (rightFrom < i)
                pushRight(layout.items, rightFrom, i, width);
            top += m.barLineHeight;
            x = 0;
            lineStart = i;
            rightFrom = menu.items.size();
        }
        // Only the first is recorded; the items after it on the line move along, right-justified
        // or not.
        if (rightJustified(item) && rightFrom > i)
            rightFrom = i;
        layout.items[i] = RECT{x, top, x + w, top + m.barLineHeight};
        x += w;
    }
    if (rightFrom < menu.items.size())
        pushRight(layout.items, rightFrom, menu.items.size(), width);
    layout.height = menu.items.empty() ? m.barLineHeight : top + m.barLineHeight;
    return layout;
}

PopupLayout layoutPopup(const Menu& menu, const MeasureText& measure, const MenuMetrics& m) {
    PopupLayout layout;
    layout.items.resize(menu.items.size());
    struct Column {
        std::size_t first, end;
        int textWidth = 0, accelWidth = 0, height = 0;
    };
    std::vector<Column> columns;
    Column column{0, 0};
    int y = m.popupBorder;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (i > 0 && (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))) {
            column.end = i;
            columns.push_back(column);
            column = Column{i, 0};
            y = m.popupBorder;
        }
        int h = m.separatorHeight;
        if (!item.isSeparator()) {
            MenuLabel label = parseMenuLabel(item.text);
            bool bold = item.flags & MF_DEFAULT;
            SIZE text = measure(label.text, bold);
            h = std::max(text.cy + 4, m.itemMinHeight);
            column.textWidth = std::max(column.textWidth, static_cast<int>(text.cx));
            if (!label.accel.empty())
                column.accelWidth =
                    std::max(column.accelWidth, static_cast<int>(measure(label.accel, bold).cx));
        }
        // Left and right stay 0 until the second pass knows the column's width.
        layout.items[i].rect = RECT{0, y, 0, y + h};
        y += h;
        column.height = y - m.popupBorder;
    }
    column.end = menu.items.size();
    columns.push_back(column);

    int x = m.popupBorder;
    int tallest = 0;
    for (const Column& c : columns) {
        // With text 50 and accelerator 30 wide, the defaults give accelX 18 + 50 + 12 = 80 and a
        // width of 80 + 30 + 18 = 128.
        int accelX = m.checkColumn + c.textWidth + (c.accelWidth > 0 ? m.accelGap : 0);
        int w = accelX + c.accelWidth + m.arrowColumn;
        for (std::size_t i = c.first; i < c.end; ++i) {
            layout.items[i].rect.left = x;
            layout.items[i].rect.right = x + w;
            layout.items[i].accelX = accelX;
        }
        x += w;
        tallest = std::max(tallest, c.height);
    }
    layout.width = x + m.popupBorder;
    // The floor gives an empty pop-up some body: 17 / 2 + 2 * 3 is 14 pixels.
    layout.height = std::max(tallest, m.itemMinHeight / 2) + 2 * m.popupBorder;
    return layout;
}

int barItemAt(const BarLayout& layout, POINT p) {
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        if (contains(layout.items[i], p))
            return static_cast<int>(i);
    return -1;
}

int popupItemAt(const PopupLayout& layout, POINT p) {
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        if (contains(layout.items[i].rect, p))
            return static_cast<int>(i);
    return -1;
}

} // namespace platform::menus
