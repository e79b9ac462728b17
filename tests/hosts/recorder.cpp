/*
 * Notes each message that reaches the test window in one process-wide log, which seen() hands out
 * by reference and nothing here empties. Creating the window already adds entries, before
 * pumpUntilQuit() runs.
 */
#include "recorder.h"

namespace hosts_test {
namespace {

LRESULT recorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    seen().push_back(Seen{message, wParam, lParam});
    if (message == WM_DESTROY) {
        // The 5 travels in WM_QUIT's wParam and comes back from pumpUntilQuit(), so a test can
        // tell this exit from a plain 0.
        PostQuitMessage(5);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

std::vector<Seen>& seen() {
    static std::vector<Seen> log;
    return log;
}

HWND createRecorder() {
    WNDCLASS wc{};
    wc.lpfnWndProc = recorderProc;
    wc.lpszClassName = "Recorder";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("Recorder", "Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                             150, nullptr, nullptr, nullptr, nullptr);
    SetFocus(hwnd);
    return hwnd;
}

int pumpUntilQuit() {
    MSG msg{};
    for (;;) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == WM_QUIT)
            return static_cast<int>(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace hosts_test
