// A program with one list box in a dialog-like window, for the list box benchmarks.
#pragma once

#include "win/windows.h"

#include <functional>

namespace bench {

// The list box of the running program.
inline HWND& listBox() {
    static HWND list = nullptr;
    return list;
}

inline std::function<int()> listProgram(DWORD style) {
    return [style] {
        HWND top = CreateWindow("#32770", "Bench", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 400,
                                500, nullptr, nullptr, nullptr, nullptr);
        listBox() = CreateWindow(
            "listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | style, 4,
            4, 380, 440, top, reinterpret_cast<HMENU>(1002), nullptr, nullptr);
        MSG msg{};
        for (;;) {
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    return 0;
                }
                DispatchMessage(&msg);
            }
        }
    };
}

} // namespace bench
