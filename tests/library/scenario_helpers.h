// Small helpers for running pieces of the library on the headless host.
#pragma once

#include "platform/scenario.h"
#include "win/windows.h"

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

inline bool anyTraceLine(const platform::Scenario& s, std::string_view a, std::string_view b = {}) {
    for (const std::string& line : s.trace()) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) {
            return true;
        }
    }
    return false;
}

inline std::uint32_t pixelOf(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

} // namespace filedeck::testing
