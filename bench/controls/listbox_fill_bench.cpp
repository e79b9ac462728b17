// Filling a list box with 4096 folder-listing lines and drawing it, as the file dialogs do.
#include "list_program.h"
#include "platform/scenario.h"
#include "win/windows.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_FillAndDraw4096(benchmark::State& state) {
    platform::Scenario s;
    s.start(bench::listProgram(0));
    HWND list = bench::listBox();
    std::string line(47, ' ');
    for (auto _ : state) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < 4096; ++i) {
            auto n = std::to_string(i);
            line.replace(0, n.size(), n);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        SendMessage(list, LB_SETCURSEL, 4000, 0);
        UpdateWindow(list);
    }
}
BENCHMARK(BM_FillAndDraw4096)->Unit(benchmark::kMillisecond);

} // namespace
