// What must hold for any bytes given to the index file's line reader and verification.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vellory::fuzz {

// Reads the bytes as an index file (whole, and again in pieces derived from the bytes) and
// checks the outcome. Empty when everything holds; otherwise what was violated.
std::string checkIndexBytes(const std::uint8_t* data, std::size_t size);

} // namespace vellory::fuzz
