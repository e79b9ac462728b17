// Copying one 256 MB file, and 2000 small files in one folder, with the run of COPY (blocks
// of 32000 bytes, the meter drawn per block, the notices and the meter's pause passing on the
// virtual clock), beside cp copying the same files in the same run. The benchmarks run on
// the program thread of a headless scenario; each iteration copies into a fresh folder.
#include "filedeck3/exports.h"
#include "fileops/copy_dialog.h"
#include "fileops/copy_file.h"
#include "fileops/copy_run.h"
#include "frame/folder_listing.h"
#include "frame/library_state.h"

#include "platform/scenario.h"
#include "win/dos.h"
#include "win/menu.h"
#include "win/user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kLargeBytes = 256LL * 1024 * 1024;
constexpr int kSmallFiles = 2000;
constexpr int kSmallBytes = 1500;

struct Folders {
    fs::path drive; // the host folder that is C:
};
Folders& folders() {
    static Folders f;
    return f;
}

// The same pattern of bytes for every file, made once: the setup writes 2000 files.
const std::string& pattern() {
    static const std::string block = [] {
        std::string b(1 << 20, 0);
        for (std::size_t i = 0; i < b.size(); ++i) {
            b[i] = static_cast<char>(i * 31 + 7);
        }
        return b;
    }();
    return block;
}

void writeFile(const fs::path& path, std::int64_t bytes) {
    std::ofstream out(path, std::ios::binary);
    const std::string& block = pattern();
    for (std::int64_t left = bytes; left > 0;) {
        const auto n = static_cast<std::streamsize>(std::min<std::int64_t>(left, block.size()));
        out.write(block.data(), n);
        left -= n;
    }
}

// The source pane on C:\<source>\ with every entry marked, the destination C:\OUT\.
filedeck::CopyChoice everythingIn(const std::string& source) {
    filedeck::LibraryState& state = filedeck::libraryState();
    filedeck::CopyChoice choice;
    choice.ok = true;
    choice.source.folder = "C:\\" + source + "\\";
    choice.destination.folder = "C:\\OUT\\";
    state.currentFolder = choice.source.folder;
    state.extensionFilter = "*";
    (void)filedeck::listFolder();
    choice.source.listing = state.listing;
    for (const auto& entry : choice.source.listing.entries) {
        choice.marks.push_back(entry.shortName() != "..");
    }
    return choice;
}

void freshOut() {
    fs::remove_all(folders().drive / "OUT");
    fs::create_directories(folders().drive / "OUT");
}

int runCp(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void copyRun(benchmark::State& state, const std::string& source, std::int64_t bytes) {
    const filedeck::CopyChoice choice = everythingIn(source);
    for (auto _ : state) {
        state.PauseTiming();
        freshOut();
        state.ResumeTiming();
        if (filedeck::runCopy(choice, 1024, 100)) {
            state.SkipWithError("the copy failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void cpRun(benchmark::State& state, const std::vector<std::string>& args, std::int64_t bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        freshOut();
        state.ResumeTiming();
        if (runCp(args) != 0) {
            state.SkipWithError("cp failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The large file is written only for the benchmarks that copy it.
void needLargeFile() {
    const fs::path file = folders().drive / "LARGE" / "large.bin";
    if (!fs::exists(file)) {
        fs::create_directories(file.parent_path());
        writeFile(file, kLargeBytes);
    }
}

void copyLargeFile(benchmark::State& state) {
    needLargeFile();
    copyRun(state, "LARGE", kLargeBytes);
}
void cpLargeFile(benchmark::State& state) {
    needLargeFile();
    const fs::path c = folders().drive;
    cpRun(state, {"cp", (c / "LARGE" / "large.bin").string(), (c / "OUT").string()}, kLargeBytes);
}
void copySmallFiles(benchmark::State& state) {
    copyRun(state, "SMALL", std::int64_t{kSmallFiles} * kSmallBytes);
}
void cpSmallFiles(benchmark::State& state) {
    const fs::path c = folders().drive;
    cpRun(state, {"cp", "-r", (c / "SMALL" / ".").string(), (c / "OUT").string()},
          std::int64_t{kSmallFiles} * kSmallBytes);
}

// cp and COPY of the small files in turns, so that both meet the same machine: the load of
// the moment and the CPU the run lands on move each pair together. The time is COPY's; the
// counters give cp's and their ratio over all pairs.
void pairedSmallFiles(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const filedeck::CopyChoice choice = everythingIn("SMALL");
    const fs::path c = folders().drive;
    const std::vector<std::string> cpArgs{"cp", "-r", (c / "SMALL" / ".").string(),
                                          (c / "OUT").string()};
    double cpSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        freshOut();
        const auto cpStart = Clock::now();
        if (runCp(cpArgs) != 0) {
            state.SkipWithError("cp failed");
            return;
        }
        const std::chrono::duration<double> cpTime = Clock::now() - cpStart;
        freshOut();
        const auto copyStart = Clock::now();
        if (filedeck::runCopy(choice, 1024, 100)) {
            state.SkipWithError("the copy failed");
            return;
        }
        const std::chrono::duration<double> copyTime = Clock::now() - copyStart;
        state.SetIterationTime(copyTime.count());
        cpSeconds += cpTime.count();
        copySeconds += copyTime.count();
    }
    state.counters["cp_ms"] = 1000 * cpSeconds / static_cast<double>(state.iterations());
    state.counters["x_cp"] = copySeconds / cpSeconds;
}

// The DOS calls of the small-file copy alone, as the run makes them per file and in its order
// (room, the test for an existing copy, the source opened and its length, the copy written
// without a name and named), without the meter and the notices.
void dosCallsSmallFiles(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < kSmallFiles; ++i) {
        names.push_back("f" + std::to_string(i) + ".dat");
    }
    std::sort(names.begin(), names.end()); // the folder's order
    const auto noMeter = [](int) {};
    for (auto _ : state) {
        state.PauseTiming();
        freshOut();
        state.ResumeTiming();
        for (const std::string& name : names) {
            const std::string destination = "c:\\out\\" + name;
            benchmark::DoNotOptimize(filedeck::freeBytesOfDrive("C:\\OUT\\"));
            if (dos::exists(destination)) {
                state.SkipWithError("the copy is there already");
                return;
            }
            auto source = filedeck::DosFile::open("c:\\small\\" + name);
            if (!source.ok()) {
                state.SkipWithError("the source did not open");
                return;
            }
            auto length = source.value().lengthAtOpen();
            if (!length.ok() ||
                filedeck::copyFileContent(source.value(), length.value(), destination, noMeter)) {
                state.SkipWithError("the copy failed");
                return;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * kSmallFiles * kSmallBytes);
}

// The meter as the small-file copy draws it: opened and closed once per file, with a
// two-line caption that names the file.
void meterPerFile() {
    for (int i = 0; i < kSmallFiles; ++i) {
        const std::string caption = "From: C:\\SMALL\\F" + std::to_string(i) +
                                    ".DAT|To: C:\\OUT\\F" + std::to_string(i) + ".DAT";
        for (const std::int16_t percentage : {0, 100}) {
            METER(233, 100, 558, 24, static_cast<LONG>(RGB(0, 0, 255)),
                  static_cast<LONG>(RGB(0, 255, 255)), static_cast<LONG>(RGB(255, 0, 0)),
                  percentage, caption.c_str());
        }
    }
}

// The meter alone.
void meterSmallFiles(benchmark::State& state) {
    for (auto _ : state) {
        meterPerFile();
    }
}

// The meter over an active main window with a caption and a menu bar, as in the program:
// each meter takes the activation from it and gives it back.
void meterOverMainWindow(benchmark::State& state) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchMain";
    RegisterClass(&wc);
    HMENU menu = CreateMenu();
    for (const char* item : {"&File", "&Edit", "&Search", "&Utilities", "&Help"}) {
        AppendMenu(menu, MF_STRING, 1, item);
    }
    HWND main = CreateWindow("BenchMain", "Main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             1024, 768, nullptr, menu, nullptr, nullptr);
    UpdateWindow(main);
    for (auto _ : state) {
        meterPerFile();
    }
    DestroyWindow(main);
}

BENCHMARK(cpLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(copyLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(cpSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(copySmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(pairedSmallFiles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(dosCallsSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(meterSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(meterOverMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::ScenarioSetup setup;
    setup.traceChannels = 0; // a trace line per block would be measured too
    platform::Scenario scenario(setup);
    folders().drive = scenario.folder();
    fs::create_directories(folders().drive / "SMALL");
    for (int i = 0; i < kSmallFiles; ++i) {
        writeFile(folders().drive / "SMALL" / ("f" + std::to_string(i) + ".dat"), kSmallBytes);
    }
    const bool started = scenario.start([] {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    benchmark::Shutdown();
    return started && scenario.ended() ? 0 : 1;
}
