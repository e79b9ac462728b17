// The drive dialog's grid: 4 rows of 7 cells, "Choose" first, the letters A to Z, Cancel
// last. Pure layout and styles, so that the dialog reads as its table.
#pragma once

#include "win/types.h"

#include <array>
#include <cstdint>

namespace filedeck {

constexpr int DRIVE_GRID_COLUMNS = 7;
constexpr int DRIVE_BUTTON_SIZE = 32;
constexpr int FIRST_DRIVE_BUTTON = 101; // A; Z is 126
constexpr int CHOOSE_LABEL = 100;
// A drive button's identifier is its letter's character code + 36.
constexpr int DRIVE_BUTTON_OFFSET = 36;

// Each letter's button style: disabled unless its drive existed at load; the default
// drive's button is the default push button even when that drive does not exist.
std::array<DWORD, 26> driveButtonStyles(std::uint32_t driveMask, int defaultDrive);

struct GridCell {
    int left;
    int top;
};
// Where the button of cell k (1 to 26) stands.
GridCell driveButtonCell(int k);

} // namespace filedeck
