// The exports by name and ordinal, 1 to 13, as the platform publishes them.
#pragma once

#include <span>

namespace filedeck {

struct Export {
    int ordinal;
    const char* name;
    void (*address)();
};

constexpr const char* LIBRARY_NAME = "FILEDECK3";

std::span<const Export> exportTable();

} // namespace filedeck
