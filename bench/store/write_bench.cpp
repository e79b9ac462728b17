// Write of the largest index (5001 records, 1.2 MB) as the command does it: a new file
// beside the old one, flushed to the disk and put in its place, then read back and verified
// by the loader; beside writing the same bytes with std::ofstream and one fsync. The
// benchmarks run on the program thread of a headless scenario, so the meter's pause at
// 100 % passes on the virtual clock and stays out of the figures.
#include "shell/shell_state.h"
#include "store/index_loader.h"
#include "store/index_store.h"
#include "store/index_writer.h"

#include "platform/scenario.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRecords = 5001;
constexpr std::int64_t kFileBytes = kRecords * 242;

std::filesystem::path& hostFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::vector<vellory::IndexEntry> records() {
    std::vector<vellory::IndexEntry> entries;
    for (int i = 0; i < kRecords; ++i) {
        vellory::IndexEntry entry;
        entry.setField(vellory::Field::Name, "Site " + std::to_string(i));
        entry.setField(vellory::Field::Address, "http://www.example.org/" + std::to_string(i));
        entry.setField(vellory::Field::What, "A description of item " + std::to_string(i));
        entries.push_back(entry);
    }
    return entries;
}

void ofstreamAndFsync(benchmark::State& state) {
    const auto entries = records();
    const auto path = hostFolder() / "PLAIN.IDX";
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (const auto& e : entries) {
                out << e.text() << "\r\n";
            }
        }
        const int fd = ::open(path.c_str(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(ofstreamAndFsync)->Unit(benchmark::kMillisecond);

void writeAndReadBack(benchmark::State& state) {
    const auto entries = records();
    vellory::ShellState shell;
    shell.clientTop = 60;
    shell.screenWidth = 1024;
    vellory::IndexStore store;
    store.create(5000);
    store.currentFile = "C:\\BIG.IDX";
    for (auto _ : state) {
        if (vellory::writeIndexFile(store.currentFile, entries) != 0) {
            state.SkipWithError("the file was not written");
        }
        const vellory::IndexFileRead read = vellory::readAndVerifyIndexFile(shell, store);
        if (read.dosError != 0 || read.verdict != vellory::IndexFileVerdict::Valid ||
            store.workList.count() != kRecords) {
            state.SkipWithError("the file did not read back");
        }
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(writeAndReadBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::Scenario scenario;
    hostFolder() = scenario.folder();
    const bool started = scenario.start([] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    benchmark::Shutdown();
    return started && scenario.ended() ? 0 : 1;
}
