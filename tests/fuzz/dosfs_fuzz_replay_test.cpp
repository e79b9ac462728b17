// Runs the DOS path fuzz target over its seed corpus, so the normal suite exercises it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(DosfsPathFuzzReplay, SeedCorpusRunsClean) {
    std::size_t seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(DOSFS_FUZZ_CORPUS)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0)
            << file.path();
        ++seeds;
    }
    EXPECT_GE(seeds, 10u);
}
