// The library lists a folder with one search over "*.*" and then looks up the long name
// of every entry by its 8.3 name. That should cost about what reading the folder with
// readdir and stat costs, for a settled folder and for one changed just before, and
// opening every entry by its alias about what opening it by host path costs.
#include "platform/lifecycle.h"
#include "win/dos.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

// A drive C: with one folder of `count` long names, made current.
struct BigFolder {
    std::string root;
    std::string folder;
    std::vector<std::string> names;
    explicit BigFolder(int count) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dosfs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = std::filesystem::canonical(pattern).string();
        folder = root + "/Many long names";
        std::filesystem::create_directory(folder);
        for (int i = 0; i < count; ++i) {
            names.push_back("Quarterly report number " + std::to_string(i) + ".text");
            std::ofstream(folder + "/" + names.back()) << i;
        }
        settle();
    }
    ~BigFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // An old time stamp, so that the folder counts as settled at once.
    void settle() const {
        utimbuf times{1000000000, 1000000000};
        utime(folder.c_str(), &times);
    }
    // Adds and removes an entry: the folder's stamp is new.
    void change() const {
        std::string extra = folder + "/extra";
        std::ofstream(extra) << "x";
        unlink(extra.c_str());
    }
    // The drives mapped again with this folder current, as for a fresh start.
    void start() const {
        std::string error;
        if (!platform::dosStartup({"C=" + root}, error) || !dos::setCurrentFolder("C:\\MANYLO~1"))
            std::abort();
    }
};

BigFolder& bigFolder(int count) {
    static std::map<int, std::unique_ptr<BigFolder>> folders;
    auto& folder = folders[count];
    if (!folder)
        folder = std::make_unique<BigFolder>(count);
    folder->start();
    return *folder;
}

int listWithLongNames() {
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
    return count;
}

void readdirAndStat(benchmark::State& state) {
    const std::string& folder = bigFolder(static_cast<int>(state.range(0))).folder;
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
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void dosListingWithLongNames(benchmark::State& state) {
    bigFolder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(listWithLongNames());
    state.counters["entries"] = static_cast<double>(state.range(0));
}

// The folder changes before every listing; it is then either settled (its time stamp set
// back) or left to change 10 ms before the listing starts.
void listingAfterAChange(benchmark::State& state, bool settled) {
    BigFolder& folder = bigFolder(4096);
    for (auto _ : state) {
        state.PauseTiming();
        folder.change();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (settled)
            folder.settle();
        state.ResumeTiming();
        benchmark::DoNotOptimize(listWithLongNames());
    }
}

void dosListingChangedLongAgo(benchmark::State& state) {
    listingAfterAChange(state, true);
}

void dosListingChanged10msBefore(benchmark::State& state) {
    listingAfterAChange(state, false);
}

void hostOpenByPath(benchmark::State& state) {
    BigFolder& folder = bigFolder(4096);
    for (auto _ : state) {
        for (const std::string& name : folder.names) {
            int fd = ::open((folder.folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
            benchmark::DoNotOptimize(fd);
            ::close(fd);
        }
    }
    state.counters["entries"] = static_cast<double>(folder.names.size());
}

void dosOpenByAlias(benchmark::State& state) {
    bigFolder(4096);
    std::vector<std::string> aliases;
    dos::FindData found;
    for (bool more = dos::findFirst("*.*", 0, found); more; more = dos::findNext(found))
        aliases.push_back(found.shortName);
    for (auto _ : state) {
        for (const std::string& alias : aliases) {
            int handle = dos::open(alias, dos::Access::Read);
            benchmark::DoNotOptimize(handle);
            dos::close(handle);
        }
    }
    state.counters["entries"] = static_cast<double>(aliases.size());
}

void dosListingOnly(benchmark::State& state) {
    bigFolder(4096);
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

BENCHMARK(readdirAndStat)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK(dosListingWithLongNames)->Arg(4096)->Arg(32768)->Unit(benchmark::kMillisecond);
BENCHMARK(dosListingChangedLongAgo)->Unit(benchmark::kMillisecond);
BENCHMARK(dosListingChanged10msBefore)->Unit(benchmark::kMillisecond);
BENCHMARK(hostOpenByPath)->Unit(benchmark::kMillisecond);
BENCHMARK(dosOpenByAlias)->Unit(benchmark::kMillisecond);
BENCHMARK(dosListingOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
