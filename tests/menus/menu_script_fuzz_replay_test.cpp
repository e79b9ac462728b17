// The fuzz target's seed corpus, replayed with the normal suite.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The fuzz target defines this function with C linkage, so the declaration has to match it for the
// test to link.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(MenuScriptFuzzCorpus, EverySeedRunsCleanly) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MENU_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Stream buffer iterators do not skip white space, so line breaks and zero bytes reach the
        // parser unchanged.
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0)
            << entry.path();
        ++seeds;
    }
    // An empty corpus folder would otherwise pass without running a seed.
    EXPECT_GT(seeds, 0);
}
