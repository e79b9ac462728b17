// Where the main window goes and where its status line is drawn.
#pragma once

#include "win/types.h"

namespace vellory {

// The main window takes 80 % of the screen's height, truncated.
int mainHeightFor(int screenHeight);

struct StatusLayout {
    RECT topBand;
    RECT messagePanel;
    RECT datePanel;
    RECT timePanel;
};

// From the client size (width, height) and the client area's screen origin (left, top).
StatusLayout statusLayoutFor(int width, int height, int left, int top);

} // namespace vellory
