/*
 * Helpers that run the real start-up inside a test scenario, write the sound file it can use and
 * search lists of text lines. A test wraps its action with startUpThen and hands the result to
 * startPastAbout, which starts it and closes the About box.
 */
#include "scenario_support.h"

#include "shell/startup.h"
#include "shell/startup_hooks.h"

#include <algorithm>
#include <fstream>

namespace vellory::testing {

std::function<int()> startUpThen(std::function<void()> act) {
    return [act = std::move(act)]() -> int {
        runStartUpSteps(GetModuleHandle(nullptr));
        // An empty function may be passed for a plain start; calling it would throw.
        if (act) {
            act();
        }
        // No return follows although the lambda yields an int, so runMainLoop must end the run
        // itself and not come back.
        runMainLoop();
    };
}

bool startPastAbout(platform::Scenario& scenario, std::function<int()> entry) {
    if (!scenario.start(std::move(entry))) {
        return false;
    }
    if (FindWindow(nullptr, "About Vellory v3.0 [a WWW collection]")) {
        scenario.key(VK_RETURN);
    }
    return true;
}

namespace {

// Low byte first, as WAV files require, whatever the byte order of the host.
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

void writeWave(const std::filesystem::path& file, std::uint32_t milliseconds) {
    constexpr std::uint32_t rate = 11025;
    // For 200 ms this is 11025 * 200 / 1000 = 2205 samples, or 4410 bytes of data. The product is
    // 32 bits wide and wraps above 389566 ms.
    const std::uint32_t samples = rate * milliseconds / 1000;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // 36 covers the rest of the header: 4 for "WAVE", 24 for the format chunk and 8 for the data
    // chunk's head.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sign flips every 10 samples, which makes a square wave of about 551 Hz.
        put16(out, static_cast<std::uint16_t>((i / 10) % 2 ? 4000 : -4000));
    }
}

void putDing(const platform::Scenario& scenario) {
    writeWave(scenario.folder() / "ding.wav", 200);
}

ClientPoint toScreen(const ShellState& s, int clientX, int clientY) {
    return {s.clientLeft + clientX, s.clientTop + clientY};
}

std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// A negative from counts as 0, and one past the end gives -1; pass the last result plus 1 to find
// the next match.
int findLine(const std::vector<std::string>& lines, const std::string& text, int from) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
        if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) {
            return i;
        }
    }
    return -1;
}

} // namespace vellory::testing
