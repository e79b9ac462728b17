// A program with one window painted red, for the smoke test of the real SDL host.
#include "platform/program.h"
#include "win/windows.h"

namespace {

LRESULT tinyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &client, red);
        // Each paint makes its own brush and FillRect does not take it over, so it has to be
        // deleted here.
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = tinyProc;
    wc.hInstance = instance;
    wc.lpszClassName = "TinyWindow";
    RegisterClass(&wc);
    // The smoke test expects red at 190,150, which is 150 right of and 110 below this origin, and
    // the bare desktop at 5,5. It also waits for the caption "Tiny".
    HWND hwnd = CreateWindow("TinyWindow", "Tiny", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                             200, nullptr, nullptr, instance, nullptr);
    SetFocus(hwnd);
    MSG msg{};
    for (;;) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        // PeekMessage hands over WM_QUIT like any other message, so the loop must test for it
        // itself.
        if (msg.message == WM_QUIT)
            return static_cast<int>(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace

int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, WinMain);
}
