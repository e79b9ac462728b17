// A byte count as a short text with "K" or "M", as the free-space report and the copy
// dialog show it.
#pragma once

#include <cstdint>
#include <string>

namespace filedeck {

// k = bytes / 1024; above 3000 K the count goes in whole megabytes. Counted in 64 bits so
// that today's disks and files read right.
std::string sizeText(std::int64_t bytes);

} // namespace filedeck
