// Shared pieces of the program's scenario tests: entries that run the real start-up, a short
// wave file, and readers of the main window's layout.
#pragma once

#include "platform/scenario.h"
#include "shell/shell_state.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vellory::testing {

// Runs the start-up steps, then `act` on the program thread, then the main loop.
std::function<int()> startUpThen(std::function<void()> act = {});

// Starts the entry and, when the start-up's About box is open, closes it with Enter, so the
// test begins in the main loop. False when the platform did not start.
bool startPastAbout(platform::Scenario& scenario, std::function<int()> entry);

// A valid 16-bit mono wave file of the given length.
void writeWave(const std::filesystem::path& file, std::uint32_t milliseconds);
// A short "ding.wav" in the scenario's drive C:, so that the start-up's ding plays instead of
// stopping at the sound service's error boxes.
void putDing(const platform::Scenario& scenario);

// 0x00RRGGBB, as the virtual screen holds colours.
constexpr std::uint32_t screenColour(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// A point of the main window's client area in screen coordinates.
struct ClientPoint {
    int x;
    int y;
};
ClientPoint toScreen(const ShellState& s, int clientX, int clientY);

// The lines of `lines` that contain `text`, in order.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text);
// The position of the first line at or after `from` that contains `text`, or -1.
int findLine(const std::vector<std::string>& lines, const std::string& text, int from = 0);

} // namespace vellory::testing
