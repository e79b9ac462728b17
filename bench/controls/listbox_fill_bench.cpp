// Filling a list box with 4096 folder-listing lines and drawing it, as the file dialogs do.
#include "platform/scenario.h"
#include "win/windows.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

HWND g_list = nullptr;

int listProgram() {
    HWND top = CreateWindow("#32770", "Bench", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 400, 500,
                            nullptr, nullptr, nullptr, nullptr);
    g_list =
        CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, 4,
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
}

void BM_FillAndDraw4096(benchmark::State& state) {
    platform::Scenario s;
    s.start(std::function<int()>(listProgram));
    std::string line(47, ' ');
    for (auto _ : state) {
        SendMessage(g_list, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < 4096; ++i) {
            auto n = std::to_string(i);
            line.replace(0, n.size(), n);
            SendMessage(g_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        SendMessage(g_list, LB_SETCURSEL, 4000, 0);
        UpdateWindow(g_list);
    }
}
BENCHMARK(BM_FillAndDraw4096)->Unit(benchmark::kMillisecond);

} // namespace
