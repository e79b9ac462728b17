// What the item commands cost over a full index of 5001 items: Find's walk with one status
// message per item (holds of 0 ticks; the clock is virtual), the sort of the records in five
// starting orders beside std::sort of the same records, and one page of the listing window.
// They run on the program thread of a headless scenario after the real start-up.
#include "items/find.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "store/index_store.h"
#include "store/sort_order.h"
#include "views/listing.h"
#include "views/listing_view.h"

#include "platform/scenario.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 5001;

vellory::IndexEntry item(int n) {
    return vellory::makeEntry("Site " + std::to_string(n),
                              "http://site" + std::to_string(n) + ".example/",
                              "item number " + std::to_string(n));
}

std::vector<vellory::IndexEntry> items() {
    std::vector<vellory::IndexEntry> out;
    for (int i = 0; i < kItems; ++i) {
        out.push_back(item(i));
    }
    return out;
}

void findOverAFullIndex(benchmark::State& state) {
    vellory::IndexStore& store = vellory::indexStore();
    store.replaceAll(items(), false);
    // One match in 5001: the walk, not the listing, is measured.
    for (auto _ : state) {
        vellory::collectMatches(vellory::shellState(), store, "site 4711 ", vellory::Field::Name);
    }
    state.counters["matches"] = store.workList.count();
}
BENCHMARK(findOverAFullIndex)->Unit(benchmark::kMillisecond);

enum Start { Random, Ascending, Descending, Sorted, AllEqual };

std::vector<vellory::IndexEntry> startingOrder(Start start) {
    std::vector<vellory::IndexEntry> records = items();
    switch (start) {
    case Random:
        std::shuffle(records.begin(), records.end(), std::mt19937(5001));
        break;
    case Ascending:
        vellory::sortEntries(records, vellory::Field::Name, false);
        break;
    case Descending:
        vellory::sortEntries(records, vellory::Field::Name, true);
        break;
    case Sorted:
        // Already in the order asked for below, from a sort of its own.
        vellory::sortEntries(records, vellory::Field::Address, false);
        break;
    case AllEqual:
        std::fill(records.begin(), records.end(), item(1));
        break;
    }
    return records;
}

// The command's own work: the compaction and the sort on the Address.
void sortCommandOrder(benchmark::State& state) {
    const std::vector<vellory::IndexEntry> start =
        startingOrder(static_cast<Start>(state.range(0)));
    for (auto _ : state) {
        std::vector<vellory::IndexEntry> kept = vellory::withoutDeleted(start);
        vellory::sortEntries(kept, vellory::Field::Address, false);
        benchmark::DoNotOptimize(kept.data());
    }
}

// std::sort of the same records by the same bytes, copied the same way: the baseline.
void stdSortBaseline(benchmark::State& state) {
    const std::vector<vellory::IndexEntry> start =
        startingOrder(static_cast<Start>(state.range(0)));
    for (auto _ : state) {
        std::vector<vellory::IndexEntry> copy = start;
        std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) {
            return a.text().substr(60) < b.text().substr(60);
        });
        benchmark::DoNotOptimize(copy.data());
    }
}

void starts(benchmark::internal::Benchmark* b) {
    b->ArgName("start");
    for (int s : {Random, Ascending, Descending, Sorted, AllEqual}) {
        b->Arg(s);
    }
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(sortCommandOrder)->Apply(starts);
BENCHMARK(stdSortBaseline)->Apply(starts);

// One page of 5001 rows in a window of the listing's size, from the middle of the rows.
void listingPage(benchmark::State& state) {
    const vellory::ShellState& s = vellory::shellState();
    HWND window = CreateWindow("Static", "", WS_POPUP | WS_VISIBLE, 192, 0, 640,
                               s.screenHeight - 40, nullptr, nullptr, nullptr, nullptr);
    std::vector<std::string> rows;
    for (int i = 0; i < kItems; ++i) {
        rows.emplace_back(item(i).text());
    }
    vellory::ListingView view;
    view.rowCount = kItems;
    view.widthLimit = 245;
    view.topRow = 2500;
    for (auto _ : state) {
        vellory::drawListingPage(window, rows, view);
    }
    state.counters["lines"] = view.pageLines;
    DestroyWindow(window);
}
BENCHMARK(listingPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::Scenario scenario;
    const bool started = scenario.start([] {
        vellory::runStartUpSteps(GetModuleHandle(nullptr));
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    // Without a ding.wav the start-up's sound reports its failure; then the About box.
    for (int i = 0; i < 5 && started && !scenario.ended(); ++i) {
        scenario.key(VK_RETURN);
    }
    benchmark::Shutdown();
    return started && scenario.ended() ? 0 : 1;
}
