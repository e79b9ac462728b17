// The library's folder listing of a folder of long names (4095 of them: one more would
// stop for the "First 4096 entries only!" box), against reading the same folder with
// readdir and stat. The listing reads the folder once and takes the long names from that
// one search, so it should stay within a small factor of the plain read.
#include "frame/folder_listing.h"
#include "frame/library_state.h"
#include "platform/lifecycle.h"
#include "win/dos.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kEntries = 4095;

struct LongNames {
    std::string root;
    LongNames() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "listing-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        root = std::filesystem::canonical(pattern).string();
        for (int i = 0; i < kEntries; ++i) {
            std::ofstream(root + "/Quarterly report number " + std::to_string(i) + ".text") << i;
        }
        std::string error;
        if (!platform::dosStartup({"C=" + root}, error)) {
            std::abort();
        }
    }
    ~LongNames() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

LongNames& folder() {
    static LongNames names;
    return names;
}

void readdirAndStat(benchmark::State& state) {
    const std::string& root = folder().root;
    for (auto _ : state) {
        int count = 0;
        DIR* dir = opendir(root.c_str());
        while (dirent* d = readdir(dir)) {
            struct stat st {};
            const std::string path = root + "/" + d->d_name;
            count += stat(path.c_str(), &st) == 0 ? 1 : 0;
        }
        closedir(dir);
        benchmark::DoNotOptimize(count);
    }
    state.counters["entries"] = kEntries;
}
BENCHMARK(readdirAndStat)->Unit(benchmark::kMillisecond);

void listFolderWithLongNames(benchmark::State& state) {
    folder();
    filedeck::LibraryState& library = filedeck::libraryState();
    library.currentFolder = "C:\\";
    library.extensionFilter = "*";
    for (auto _ : state) {
        if (filedeck::listFolder() || library.listing.entryCount() != kEntries) {
            state.SkipWithError("the folder did not list");
        }
    }
    state.counters["entries"] = kEntries;
}
BENCHMARK(listFolderWithLongNames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
