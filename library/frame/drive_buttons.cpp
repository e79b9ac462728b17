#include "frame/drive_buttons.h"

#include "win/controls.h"
#include "win/user.h"

namespace filedeck {

std::array<DWORD, 26> driveButtonStyles(std::uint32_t driveMask, int defaultDrive) {
    std::array<DWORD, 26> styles{};
    for (int i = 0; i < 26; ++i) {
        DWORD style = BS_PUSHBUTTON | WS_TABSTOP;
        if ((driveMask >> i & 1u) == 0) {
            style |= WS_DISABLED;
        }
        if (i == defaultDrive - 'A') {
            style = BS_DEFPUSHBUTTON | WS_TABSTOP;
        }
        styles[static_cast<std::size_t>(i)] = style;
    }
    return styles;
}

GridCell driveButtonCell(int k) {
    const int row = k / DRIVE_GRID_COLUMNS;
    const int column = k % DRIVE_GRID_COLUMNS;
    return {10 + 36 * column, 20 + 50 * row};
}

} // namespace filedeck
