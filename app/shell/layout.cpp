#include "shell/layout.h"

namespace vellory {

int mainHeightFor(int screenHeight) {
    return screenHeight * 4 / 5;
}

StatusLayout statusLayoutFor(int width, int height, int left, int top) {
    const int panelTop = height - 29;
    return {
        .topBand = {0, 0, width, top},
        .messagePanel = {left, panelTop, width - 200, height},
        .datePanel = {width - 200, panelTop, width - 80, height},
        .timePanel = {width - 80, panelTop, width, height},
    };
}

} // namespace vellory
