// The library lists a folder with one search over "*.*" and then looks up the long name
// of every entry by its 8.3 name. That should cost about what reading the folder with
// readdir and stat costs.
#include "platform/lifecycle.h"
#include "win/dos.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <utime.h>

namespace {

constexpr int entryCount = 4096;

struct BigFolder {
    std::string root;
    std::string folder;
    BigFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dosfs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = std::filesystem::canonical(pattern).string();
        folder = root + "/Many long names";
        std::filesystem::create_directory(folder);
        for (int i = 0; i < entryCount; ++i)
            std::ofstream(folder + "/Quarterly report number " + std::to_string(i) + ".text") << i;
        // An old time stamp, so that the folder counts as settled at once.
        utimbuf times{1000000000, 1000000000};
        utime(folder.c_str(), &times);
        std::string error;
        if (!platform::dosStartup({"C=" + root}, error) || !dos::setCurrentFolder("C:\\MANYLO~1"))
            std::abort();
    }
    ~BigFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

BigFolder& bigFolder() {
    static BigFolder folder;
    return folder;
}

void readdirAndStat(benchmark::State& state) {
    const std::string& folder = bigFolder().folder;
    for (auto _ : state) {
        int count = 0;
        DIR* dir = opendir(folder.c_str());
        while (dirent* d = readdir(dir)) {
            struct stat st {};
            std::string path = folder + "/" + d->d_name;
            if (stat(path.c_str(), &st) == 0)
                ++count;
        }
        closedir(dir);
        benchmark::DoNotOptimize(count);
    }
    state.counters["entries"] = entryCount;
}

void dosListingWithLongNames(benchmark::State& state) {
    bigFolder();
    for (auto _ : state) {
        int count = 0;
        dos::FindData found;
        for (bool more = dos::findFirst("*.*", dos::AllEntries, found); more;
             more = dos::findNext(found)) {
            WIN32_FIND_DATA data;
            HANDLE search = FindFirstFile(found.shortName.c_str(), &data);
            if (search != INVALID_HANDLE_VALUE) {
                FindClose(search);
                ++count;
            }
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["entries"] = entryCount;
}

void dosListingOnly(benchmark::State& state) {
    bigFolder();
    for (auto _ : state) {
        int count = 0;
        dos::FindData found;
        for (bool more = dos::findFirst("*.*", dos::AllEntries, found); more;
             more = dos::findNext(found))
            ++count;
        benchmark::DoNotOptimize(count);
    }
}

} // namespace

BENCHMARK(readdirAndStat)->Unit(benchmark::kMillisecond);
BENCHMARK(dosListingWithLongNames)->Unit(benchmark::kMillisecond);
BENCHMARK(dosListingOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
