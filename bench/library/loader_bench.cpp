// Loading and verifying the largest index file (5001 records, 1.2 MB) with the meter drawn
// once per line, beside a plain std::ifstream read of the same file. The benchmarks run on
// the program thread of a headless scenario, so the meter's pause at 100 % passes on the
// virtual clock and stays out of the figures.
#include "shell/shell_state.h"
#include "store/index_loader.h"
#include "store/index_store.h"

#include "platform/scenario.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 5001;
constexpr std::int64_t kFileBytes = kRecords * 242;

// Where the benchmarks find the file: set once by main before they run.
struct BenchFiles {
    std::filesystem::path host;
    std::string dos = "C:\\BIG.IDX";
};
BenchFiles& files() {
    static BenchFiles f;
    return f;
}

void writeIndexFile(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < kRecords; ++i) {
        std::string record = "Site " + std::to_string(i);
        record.resize(60, ' ');
        record += "http://www.example.org/" + std::to_string(i);
        record.resize(120, ' ');
        record += "A description of item " + std::to_string(i);
        record.resize(240, ' ');
        out << record << "\r\n";
    }
}

void ifstreamRead(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(files().host, std::ios::binary);
        std::vector<std::string> lines;
        lines.reserve(kRecords);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        benchmark::DoNotOptimize(lines.data());
        if (lines.size() != kRecords) {
            state.SkipWithError("short read");
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(ifstreamRead)->Unit(benchmark::kMillisecond);

void readAndVerifyWithMeter(benchmark::State& state) {
    vellory::ShellState shell;
    shell.clientTop = 60;
    shell.screenWidth = 1024;
    vellory::IndexStore store;
    store.create(5000);
    store.currentFile = files().dos;
    for (auto _ : state) {
        const vellory::IndexFileRead read = vellory::readAndVerifyIndexFile(shell, store);
        if (read.dosError != 0 || read.verdict != vellory::IndexFileVerdict::Valid ||
            store.workList.count() != kRecords) {
            state.SkipWithError("the file did not load");
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(readAndVerifyWithMeter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto folder = std::filesystem::temp_directory_path() / "vellory-loader-bench";
    std::filesystem::create_directories(folder);
    const auto big = folder / "BIG.IDX";
    writeIndexFile(big);

    platform::ScenarioSetup setup;
    setup.files = {big};
    platform::Scenario scenario(setup);
    files().host = scenario.folder() / "BIG.IDX";
    const bool started = scenario.start([] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return started && scenario.ended() ? 0 : 1;
}
