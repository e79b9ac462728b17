// Replays the seed corpus of the loader's fuzzer as ordinary tests.
#include "loader_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(LoaderCorpus, EverySeedLoadsOrIsReportedCorruptedOrEmpty) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LOADER_CORPUS_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(vellory::fuzz::checkIndexBytes(bytes.data(), bytes.size()), "")
            << entry.path().filename();
        ++seeds;
    }
    EXPECT_GE(seeds, 5);
}

} // namespace
