#include "frame/window_numbers.h"

namespace filedeck {

std::optional<NumberedWindow> WindowNumbers::find(WindowFamily family, int number) const {
    if (!valid(number) || table(family)[number].window == nullptr) {
        return std::nullopt;
    }
    return table(family)[number];
}

NumberedWindow* WindowNumbers::slot(WindowFamily family, int number) {
    if (!valid(number) || table(family)[number].window == nullptr) {
        return nullptr;
    }
    return &table(family)[number];
}

bool WindowNumbers::assign(WindowFamily family, int number, const NumberedWindow& window) {
    if (!valid(number) || window.window == nullptr || table(family)[number].window != nullptr) {
        return false;
    }
    table(family)[number] = window;
    return true;
}

std::optional<NumberedWindow> WindowNumbers::release(WindowFamily family, int number) {
    auto held = find(family, number);
    if (held) {
        table(family)[number] = {};
    }
    return held;
}

std::optional<int> WindowNumbers::numberOf(WindowFamily family, HWND window) const {
    if (window == nullptr) {
        return std::nullopt;
    }
    for (int n = FIRST_WINDOW_NUMBER; n <= LAST_WINDOW_NUMBER; ++n) {
        if (table(family)[n].window == window) {
            return n;
        }
    }
    return std::nullopt;
}

bool WindowNumbers::isLibraryWindow(HWND window) const {
    return numberOf(WindowFamily::Dialog, window) || numberOf(WindowFamily::Plain, window);
}

} // namespace filedeck
