#include "shell/main_window.h"

#include "shell/status_line.h"

namespace vellory {

namespace {

constexpr DWORD kMainWindowStyle =
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE | WS_CLIPCHILDREN;

bool registerMainClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = mainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kMainWindowClass;
    return RegisterClass(&wc) != 0;
}

} // namespace

HWND openMainWindow(ShellState& state) {
    if (!registerMainClass(state.instance)) {
        return nullptr;
    }
    state.mainWindow = CreateWindow(kMainWindowClass, state.title.c_str(), kMainWindowStyle, 0, 0,
                                    state.screenWidth, state.mainHeight, nullptr, nullptr,
                                    state.instance, nullptr);
    if (state.mainWindow) {
        refreshClientMetrics(state);
    }
    return state.mainWindow;
}

void refreshClientMetrics(ShellState& state) {
    if (!state.mainWindow) {
        return;
    }
    POINT origin{0, 0};
    ClientToScreen(state.mainWindow, &origin);
    RECT client{};
    GetClientRect(state.mainWindow, &client);
    state.clientLeft = origin.x;
    state.clientTop = origin.y;
    state.clientWidth = client.right - client.left;
    state.clientHeight = client.bottom - client.top;
}

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ShellState& state = shellState();
    switch (message) {
    case WM_COMMAND:
        // The main loop acts on it after the dispatch; the toolbar's clicks arrive here too.
        state.commandReceived = true;
        state.commandId = LOWORD(wParam);
        return 0;
    case WM_CLOSE:
        // Noted only: the quit procedure decides, the window stays.
        state.closeRequested = true;
        return 0;
    case WM_PAINT:
        // Painted here, so that every loop that dispatches it (a dialog's, a menu's, the
        // ding's) draws the surface again, not only the main loop.
        if (window == state.mainWindow) {
            PAINTSTRUCT ps{};
            if (HDC dc = BeginPaint(window, &ps)) {
                paintMainWindow(dc);
            }
            EndPaint(window, &ps);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        // The paint fills the whole client area itself.
        if (window == state.mainWindow) {
            return 1;
        }
        break;
    case WM_SIZE:
        if (window == state.mainWindow) {
            refreshClientMetrics(state);
        }
        break;
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace vellory
