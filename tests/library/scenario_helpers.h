// Small helpers for running pieces of the library on the headless host.
#pragma once

#include "platform/scenario.h"
#include "win/windows.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace filedeck::testing {

// The program side: dispatches messages until a key goes down, so that a test can look at
// the screen between two calls.
inline void waitForKey() {
    MSG msg;
    for (;;) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_KEYDOWN) {
                return;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// Whether one trace line holds every one of the parts.
inline bool anyTraceLine(const platform::Scenario& s,
                         std::initializer_list<std::string_view> parts) {
    for (const std::string& line : s.trace()) {
        bool all = true;
        for (std::string_view part : parts) {
            all = all && line.find(part) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// A click at the centre of a window, as a user would aim at it.
inline void clickOn(platform::Scenario& s, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    s.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

inline std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND w, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

inline std::uint32_t pixelOf(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

} // namespace filedeck::testing
