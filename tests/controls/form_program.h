// A test form on the headless host: a top-level window with controls, run by a loop with the
// dialog keyboard, and what its window procedure saw.
#pragma once

#include "platform/scenario.h"
#include "win/windows.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace form {

struct Command {
    int id;
    int code;
};

// What the form's window procedure saw (the program thread writes, the test reads while idle).
struct Seen {
    std::vector<Command> commands;
    // A test may answer messages of the form itself (WM_CTLCOLOR, WM_DRAWITEM ...).
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;
};

inline Seen& seen() {
    static Seen s;
    return s;
}

inline LRESULT formProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (seen().answer) {
        if (auto r = seen().answer(hwnd, msg, wParam, lParam)) {
            return *r;
        }
    }
    if (msg == WM_COMMAND) {
        seen().commands.push_back(
            {GET_WM_COMMAND_ID(wParam, lParam), GET_WM_COMMAND_CMD(wParam, lParam)});
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline HWND control(HWND form, LPCSTR cls, LPCSTR text, DWORD style, int x, int y, int w, int h,
                    int id) {
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, form,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

// Runs a form built by `build` with the dialog keyboard until the program is stopped.
inline std::function<int()> program(std::function<void(HWND)> build, int width = 420,
                                    int height = 300) {
    return [build, width, height] {
        WNDCLASS wc{};
        wc.lpfnWndProc = formProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "TestForm";
        RegisterClass(&wc);
        HWND f = CreateWindow("TestForm", "Form", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100,
                              width, height, nullptr, nullptr, nullptr, nullptr);
        build(f);
        MSG msg{};
        for (;;) {
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                continue;
            }
            if (msg.message == WM_QUIT) {
                return static_cast<int>(msg.wParam);
            }
            if (!IsDialogMessage(f, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    };
}

inline HWND window() {
    return FindWindow("TestForm", nullptr);
}

inline HWND item(int id) {
    return GetDlgItem(window(), id);
}

inline std::string textOf(HWND w) {
    std::string text(static_cast<std::size_t>(GetWindowTextLength(w)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowText(w, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Notifications of one control, in order.
inline std::vector<int> codesOf(int id) {
    std::vector<int> codes;
    for (const Command& c : seen().commands) {
        if (c.id == id) {
            codes.push_back(c.code);
        }
    }
    return codes;
}

// The controls clicked (BN_CLICKED) since the last call, in order.
inline std::vector<int> clickedIds() {
    std::vector<int> ids;
    for (const Command& c : seen().commands) {
        if (c.code == BN_CLICKED) {
            ids.push_back(c.id);
        }
    }
    seen().commands.clear();
    return ids;
}

// Mouse input with modifier keys held, as the host reports them with each mouse event.
inline void mouse(platform::Scenario& s, platform::HostEventType type, int x, int y,
                  unsigned mods = 0) {
    platform::HostEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.mods = mods;
    e.button = type == platform::HostEventType::MouseMove ? 0 : 1;
    s.inject(e);
}

inline void clickWith(platform::Scenario& s, int x, int y, unsigned mods) {
    mouse(s, platform::HostEventType::MouseMove, x, y, mods);
    mouse(s, platform::HostEventType::ButtonDown, x, y, mods);
    mouse(s, platform::HostEventType::ButtonUp, x, y, mods);
    s.runUntilIdle();
}

// Screen point inside a control: its client point (x, y).
inline POINT at(HWND control, int x, int y) {
    POINT p{x, y};
    ClientToScreen(control, &p);
    return p;
}

} // namespace form

namespace form {

// Pixels of the screen rectangle of a window that have the colour (0x00RRGGBB).
inline int countColor(const platform::Scenario& s, HWND w, std::uint32_t color) {
    RECT r;
    GetWindowRect(w, &r);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            n += s.pixel(x, y) == color;
        }
    }
    return n;
}

inline std::uint32_t rgb(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

} // namespace form
