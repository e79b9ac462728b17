// Load ASCII of a 5 MB text file (reading into the work list, the verifying pass under the
// meter, the viewer reading the file, drawing its first page and closing on Esc), beside
// std::getline reading the same lines. Two files: 5000 lines of 1000 characters (the viewer
// reads all of it) and 80-character lines (both stop at the line limit). The benchmarks run
// on the program thread of a headless scenario, so the meter's pause at 100 % and the
// viewer's beeps pass on the virtual clock and stay out of the figures.
#include "shell/shell_state.h"
#include "store/index_store.h"
#include "store/load_ascii.h"

#include "platform/scenario.h"
#include "win/windows.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kFileBytes = 5'000'000;
constexpr int kCapacity = 5000;
// The viewer is asked for the lines read + 1 and reads one more than it is asked for.
constexpr int kViewerLines = kCapacity + 1 + 2;

struct TextFile {
    const char* dosName;
    std::size_t lineLength;
};
const TextFile kFiles[] = {{"LONG.TXT", 1000}, {"SHORT.TXT", 80}};

std::filesystem::path& hostFolder() {
    static std::filesystem::path folder;
    return folder;
}

void writeTextFile(const std::filesystem::path& file, std::size_t lineLength) {
    std::ofstream out(file, std::ios::binary);
    std::string line;
    for (std::int64_t written = 0, i = 0; written < kFileBytes; ++i) {
        line = "Line " + std::to_string(i) + " ";
        line.resize(lineLength - 2, static_cast<char>('a' + i % 26));
        out << line << "\r\n";
        written += static_cast<std::int64_t>(lineLength);
    }
}

void getlineSameLines(benchmark::State& state) {
    const TextFile& f = kFiles[state.range(0)];
    for (auto _ : state) {
        std::ifstream in(hostFolder() / f.dosName, std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (static_cast<int>(lines.size()) < kViewerLines && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetLabel(f.dosName);
}
BENCHMARK(getlineSameLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void loadAscii(benchmark::State& state) {
    const TextFile& f = kFiles[state.range(0)];
    vellory::ShellState& shell = vellory::shellState();
    shell.clientTop = 60;
    shell.screenWidth = 1024;
    shell.screenHeight = 768;
    shell.operationName = "Load ASCII";
    vellory::IndexStore store;
    store.create(kCapacity);
    for (auto _ : state) {
        // The user's Esc waits in the queue: the viewer leaves once it has drawn its page.
        PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
        vellory::showTextFile(shell, store, "C:\\", f.dosName);
        if (store.workList.count() != kCapacity + 1) {
            state.SkipWithError("the file was not read");
        }
    }
    state.SetLabel(f.dosName);
}
BENCHMARK(loadAscii)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto folder = std::filesystem::temp_directory_path() / "vellory-load-ascii-bench";
    std::filesystem::create_directories(folder);
    platform::ScenarioSetup setup;
    for (const TextFile& f : kFiles) {
        writeTextFile(folder / f.dosName, f.lineLength);
        setup.files.push_back(folder / f.dosName);
    }
    platform::Scenario scenario(setup);
    hostFolder() = scenario.folder();
    const bool started = scenario.start([] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return started && scenario.ended() ? 0 : 1;
}
