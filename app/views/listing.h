// The listing window: rows of text, each after its row number, in yellow on black, browsed
// by keys and scroll bars in a loop of its own until the user closes it.
#pragma once

#include "win/windows.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vellory {

struct ShellState;

constexpr const char* kListingClass = "VelloryListing";

struct ListingView;

// Draws the page the view stands at into the window, in the listing's font and colours;
// the view's page size follows the window's client area.
void drawListingPage(HWND window, std::span<const std::string> rows, ListingView& view);

// Shows rows 0 to rowCount - 1 (at least one) of rows and returns when the user closes the
// window; lineWidth is the rows' width in characters.
void showListing(std::span<const std::string> rows, std::int32_t rowCount, int lineWidth,
                 std::string_view caption);

} // namespace vellory
