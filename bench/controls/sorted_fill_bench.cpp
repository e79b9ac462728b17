// Filling a sorted list box (LBS_SORT) with names in random order and drawing it, against a
// std::vector of the same names filled and sorted with the same case-blind order.
#include "list_program.h"
#include "platform/scenario.h"
#include "win/windows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace {

// Folder-listing-like names, the same for every run.
std::vector<std::string> randomNames(std::size_t n) {
    std::mt19937 random(1995);
    std::uniform_int_distribution<int> letter(0, 51), length(4, 12);
    std::vector<std::string> names(n);
    for (auto& name : names) {
        int len = length(random);
        for (int i = 0; i < len; ++i) {
            int c = letter(random);
            name.push_back(static_cast<char>(c < 26 ? 'a' + c : 'A' + c - 26));
        }
        name += ".txt";
    }
    return names;
}

bool lessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The same order through a folding table, as a tuned sort would compare it: the stricter baseline.
bool lessNoCaseTable(const std::string& a, const std::string& b) {
    static const auto fold = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(std::tolower(c));
        }
        return t;
    }();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return fold[static_cast<unsigned char>(x)] < fold[static_cast<unsigned char>(y)];
    });
}

void BM_SortedListFillAndDraw(benchmark::State& state) {
    platform::Scenario s;
    s.start(bench::listProgram(LBS_SORT));
    HWND list = bench::listBox();
    auto names = randomNames(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        for (const auto& name : names) {
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        UpdateWindow(list);
    }
}
BENCHMARK(BM_SortedListFillAndDraw)->Arg(512)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

template <bool (*Less)(const std::string&, const std::string&)>
void fillAndSort(benchmark::State& state) {
    auto names = randomNames(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> v;
        for (const auto& name : names) {
            v.push_back(name);
        }
        std::sort(v.begin(), v.end(), Less);
        benchmark::DoNotOptimize(v.data());
    }
}

void BM_VectorFillAndSort(benchmark::State& state) {
    fillAndSort<lessNoCase>(state);
}
BENCHMARK(BM_VectorFillAndSort)->Arg(512)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_VectorFillAndSortTable(benchmark::State& state) {
    fillAndSort<lessNoCaseTable>(state);
}
BENCHMARK(BM_VectorFillAndSortTable)
    ->Arg(512)
    ->Arg(4096)
    ->Arg(16384)
    ->Unit(benchmark::kMillisecond);

} // namespace
