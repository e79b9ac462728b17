// Every window the library opens has a number from 1 to 31; dialogs and plain windows (the
// text viewer, the meter) are numbered separately, and at most one window holds a number.
#pragma once

#include "win/types.h"

#include <array>
#include <optional>

namespace filedeck {

enum class WindowFamily { Dialog, Plain };

constexpr int FIRST_WINDOW_NUMBER = 1;
constexpr int LAST_WINDOW_NUMBER = 31;

// The numbers in use.
constexpr int LIST_WINDOW = 1;
constexpr int METER_WINDOW = 20;
constexpr int MAKE_DIALOG = 21;
constexpr int DIR_DIALOG = 23;
constexpr int NOTICE_DIALOG = 26;
constexpr int COPY_DIALOG = 27;
constexpr int KILL_DIALOG = 28;
constexpr int INPUT_DIALOG = 29;
constexpr int FILESELECT_DIALOG = 30;
constexpr int DRVSEL_DIALOG = 31;

// What the library holds for one open window: the window and what it owns.
struct NumberedWindow {
    HWND window = nullptr;
    HFONT font = nullptr;
    HBRUSH background = nullptr;
};

class WindowNumbers {
  public:
    static bool valid(int number) {
        return number >= FIRST_WINDOW_NUMBER && number <= LAST_WINDOW_NUMBER;
    }

    // The window under a number, or nothing when the number is free or out of range.
    std::optional<NumberedWindow> find(WindowFamily family, int number) const;
    NumberedWindow* slot(WindowFamily family, int number);
    // Takes a free number; false when it is in use or out of range.
    bool assign(WindowFamily family, int number, const NumberedWindow& window);
    // Frees a number and gives back what it held.
    std::optional<NumberedWindow> release(WindowFamily family, int number);
    // The number of an open window of the family, if the library opened it.
    std::optional<int> numberOf(WindowFamily family, HWND window) const;
    bool isLibraryWindow(HWND window) const;

  private:
    using Table = std::array<NumberedWindow, LAST_WINDOW_NUMBER + 1>;
    Table& table(WindowFamily family) { return family == WindowFamily::Dialog ? dialogs_ : plain_; }
    const Table& table(WindowFamily family) const {
        return family == WindowFamily::Dialog ? dialogs_ : plain_;
    }

    Table dialogs_{};
    Table plain_{};
};

} // namespace filedeck
