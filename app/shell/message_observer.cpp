#include "shell/message_observer.h"

#include "shell/main_window.h"
#include "shell/shell_state.h"

#include <algorithm>

namespace vellory {

namespace {

std::vector<ObservedWindow>::iterator observedEntry(ShellState& s, HWND window) {
    return std::find_if(s.observedWindows.begin(), s.observedWindows.end(),
                        [window](const ObservedWindow& o) { return o.window == window; });
}

LRESULT observerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ShellState& s = shellState();
    const auto entry = observedEntry(s, window);
    if (entry == s.observedWindows.end()) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    const WNDPROC own = entry->ownProcedure;
    switch (message) {
    case WM_SIZE:
        if (window == s.mainWindow) {
            refreshClientMetrics(s);
        }
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (window == s.scrollWindow && s.scrollHandler) {
            // A copy: the handler may take itself back.
            const ScrollHandler handler = s.scrollHandler;
            handler(message, wParam, lParam);
        }
        break;
    case WM_NCDESTROY:
        s.observedWindows.erase(entry);
        if (window == s.scrollWindow) {
            s.scrollWindow = nullptr;
            s.scrollHandler = nullptr;
        }
        break;
    default:
        break;
    }
    return CallWindowProc(own, window, message, wParam, lParam);
}

} // namespace

void observeWindow(HWND window) {
    ShellState& s = shellState();
    if (window == nullptr || observedEntry(s, window) != s.observedWindows.end()) {
        return;
    }
    const auto own = reinterpret_cast<WNDPROC>(GetWindowLong(window, GWL_WNDPROC));
    s.observedWindows.push_back({window, own});
    SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&observerProc));
}

void observeScrolling(HWND window, ScrollHandler handler) {
    ShellState& s = shellState();
    observeWindow(window);
    s.scrollWindow = handler ? window : nullptr;
    s.scrollHandler = std::move(handler);
}

} // namespace vellory
