// The listing window: rows of text, each after its row number, in yellow on black, browsed
// by keys and scroll bars in a loop of its own until the user closes it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vellory {

struct ShellState;

constexpr const char* kListingClass = "VelloryListing";

// Shows rows 0 to rowCount - 1 (at least one) of rows and returns when the user closes the
// window; lineWidth is the rows' width in characters.
void showListing(std::span<const std::string> rows, std::int32_t rowCount, int lineWidth,
                 std::string_view caption);

} // namespace vellory
