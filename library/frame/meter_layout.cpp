/*
 * Plain arithmetic and text splitting for the meter, keeping no state between calls.
 */
#include "frame/meter_layout.h"

#include <cmath>
#include <cstring>

namespace filedeck {

MeterCaption splitMeterCaption(const char* caption) {
    MeterCaption lines;
    if (caption == nullptr) {
        return lines;
    }
    const std::string_view text(caption);
    const auto bar = text.find('|');
    if (bar == std::string_view::npos) {
        lines.firstLine = text;
    } else {
        lines.firstLine = text.substr(0, bar);
        // Only the first bar splits, so "a|b|c" gives "a" and "b|c".
        lines.secondLine = text.substr(bar + 1);
    }
    return lines;
}

int meterPanelHeight(int barHeight, int lineHeight, const char* caption) {
    // With barHeight 20, lineHeight 15 and caption "a|b": 33.5 is cut to 33, then 30 and 15 make
    // 78.
    int height = static_cast<int>(std::trunc(barHeight + lineHeight * 0.5 + 6));
    if (caption != nullptr) {
        height += 2 * lineHeight;
        if (std::strchr(caption, '|') != nullptr) {
            height += lineHeight;
        }
    }
    return height;
}

int meterFillWidth(int width, int percentage) {
    // Width 300 at 33 percent gives 90.09, so 90.
    return static_cast<int>(std::floor((width - 27) * static_cast<double>(percentage) / 100.0));
}

std::string meterPercentText(int percentage) {
    return std::to_string(percentage) + "%";
}

} // namespace filedeck
