// Word wrap of a help topic into lines of pieces, for any width and any way to measure text.
#pragma once

#include "help_format.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::help {

enum class Style { Text, Bold, Heading };

// A piece of one line: text of one style and one link (-1: none), at x, `width` wide.
struct Piece {
    int x = 0;
    int width = 0;
    std::string text;
    Style style = Style::Text;
    int link = -1;
};

struct Line {
    int top = 0;
    int height = 0;
    std::vector<Piece> pieces;
};

struct TopicLayout {
    std::vector<Line> lines;
    int height = 0; // of the whole text, margins included
};

struct LayoutMetrics {
    std::function<int(std::string_view, Style)> width;
    std::function<int(Style)> lineHeight;
    int margin = 8;        // left, right and top
    int bulletIndent = 14; // from the bullet to its text
};

// The bullet drawn before an item.
constexpr std::string_view bulletText = "\x95";

TopicLayout layoutTopic(const Topic& topic, int width, const LayoutMetrics& metrics);

// The link under a point of the layout, or -1.
int linkAt(const TopicLayout& layout, int x, int y);

struct Span {
    int top;
    int bottom;
};
// The rows a link's pieces cover, if it is shown at all.
std::optional<Span> linkSpan(const TopicLayout& layout, int link);

} // namespace platform::help
