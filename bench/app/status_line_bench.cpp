// What the main window's surface costs: one clock tick (the date and time panels, redrawn at
// every timer tick while the program is idle, about 18 times a second), a whole repaint, and a
// status message without its hold. They run on the program thread of a headless scenario
// after the real start-up.
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/status_line.h"

#include "platform/scenario.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

void clockTick(benchmark::State& state) {
    for (auto _ : state) {
        vellory::updateClock();
    }
}
BENCHMARK(clockTick)->Unit(benchmark::kMicrosecond);

void wholeRepaint(benchmark::State& state) {
    for (auto _ : state) {
        vellory::repaintMainWindow();
    }
}
BENCHMARK(wholeRepaint)->Unit(benchmark::kMicrosecond);

void statusMessageWithoutHold(benchmark::State& state) {
    const vellory::ShellState& s = vellory::shellState();
    for (auto _ : state) {
        vellory::showStatusMessage("Web Files in memory: 12  Room left: 4988", s.colours.blue, 0,
                                   s.icons.asterisk);
    }
}
BENCHMARK(statusMessageWithoutHold)->Unit(benchmark::kMicrosecond);

// A tiny valid wave file, so that the start-up's ding plays instead of stopping at the sound
// service's error boxes.
void writeDing(const std::filesystem::path& file) {
    constexpr std::uint32_t samples = 1100;
    std::ofstream out(file, std::ios::binary);
    const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    put32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(11025);
    put32(22050);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        put16(static_cast<std::uint16_t>(i % 20 < 10 ? 3000 : -3000));
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::Scenario scenario;
    writeDing(scenario.folder() / "ding.wav");
    const bool started = scenario.start([] {
        vellory::runStartUpSteps(GetModuleHandle(nullptr));
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    // The start-up ends in the About box; its OK lets the benchmarks run.
    if (started && !scenario.ended()) {
        scenario.key(VK_RETURN);
    }
    benchmark::Shutdown();
    return started && scenario.ended() ? 0 : 1;
}
