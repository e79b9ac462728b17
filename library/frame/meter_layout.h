// Where the progress meter puts its panel, bar and captions; pure arithmetic on the
// arguments of the opening call and the measured line height.
#pragma once

#include <string>
#include <string_view>

namespace filedeck {

struct MeterCaption {
    std::string firstLine;
    std::string secondLine;
};

// The caption split at its first "|"; a null caption gives two empty lines.
MeterCaption splitMeterCaption(const char* caption);

// Height of the panel: the bar, half a line and 6 pixels, plus two lines for a caption and
// one more when it has two lines.
int meterPanelHeight(int barHeight, int lineHeight, const char* caption);

// Width of the filled part of the bar: (width - 27) * percentage / 100, rounded down.
int meterFillWidth(int width, int percentage);

// Top of the bar's groove within the panel.
inline int meterBarTop(int panelHeight, int barHeight) {
    return panelHeight - barHeight - 13;
}

std::string meterPercentText(int percentage);

} // namespace filedeck
