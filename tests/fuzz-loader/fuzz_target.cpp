// libFuzzer entry: any bytes as an index file; every violated rule stops the run.
#include "loader_check.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string why = vellory::fuzz::checkIndexBytes(data, size);
    if (!why.empty()) {
        std::fprintf(stderr, "index reader: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
