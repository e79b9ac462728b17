// The trace of a whole run: the input the program took and the commands it ran, with their
// times, and the clock's redraws folded in what is written out.
#include "shell_fixture.h"

#include "platform/trace.h"
#include "win/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vellory {
namespace {

namespace fs = std::filesystem;
using testing::ShellTest;

bool startsWithTime(const std::string& line) {
    std::size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string::npos && line[digits] == ' ';
}

std::vector<std::string> containing(const std::vector<std::string>& lines,
                                    const std::string& text) {
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string& l) { return l.find(text) != std::string::npos; });
    return out;
}

TEST_F(ShellTest, KeysAndTheCommandTheyRunAreTracedWithTheirTimes) {
    start();
    scenario.advance(1000);
    scenario.type("a");
    HWND about = window(testing::kAboutCaption);
    ASSERT_NE(about, nullptr) << "the A key did not open the About box";
    const auto lines = scenario.timedTrace();
    const auto keys = containing(lines, " input: key down 0x41 typing \"a\" to ");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_NE(keys[0].find("class \"Vellory30Main\""), std::string::npos) << keys[0];
    const auto commands = containing(lines, " command: 97 row menu 32 keys \"Aa\" button 912");
    ASSERT_EQ(commands.size(), 1u);
    for (const std::string& line : {keys[0], commands[0]}) {
        EXPECT_TRUE(startsWithTime(line)) << line;
        EXPECT_GE(std::stoull(line), 1000u) << line;
    }
    scenario.key(VK_RETURN);
    // The key that closed the box went to the box's button, not to the main window.
    const auto closing = containing(scenario.timedTrace(), "input: key down 0x0D");
    ASSERT_FALSE(closing.empty());
    EXPECT_EQ(closing.back().find("class \"Vellory30Main\""), std::string::npos) << closing.back();
}

TEST_F(ShellTest, AClickIsTracedWithItsPointAndWindow) {
    start();
    scenario.click(300, 300);
    const auto clicks = containing(scenario.timedTrace(), "input: left down at 300,300 to ");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NE(clicks[0].find("text \"Vellory v3.0\""), std::string::npos) << clicks[0];
}

// PLATFORM_TRACE=text to a file, set before the scenario reads it.
struct TraceTextToFile {
    fs::path file =
        fs::temp_directory_path() / ("trace-idle-" + std::to_string(getpid()) + ".txt");
    TraceTextToFile() {
        fs::remove(file);
        setenv("PLATFORM_TRACE", "text", 1);
        setenv("PLATFORM_TRACE_FILE", file.c_str(), 1);
    }
    ~TraceTextToFile() {
        unsetenv("PLATFORM_TRACE");
        unsetenv("PLATFORM_TRACE_FILE");
        fs::remove(file);
    }
};

class IdleTrace : public TraceTextToFile, public ShellTest {};

// What PLATFORM_TRACE writes out of a minute's idle run: the clock and the date, redrawn 18
// times a second, at most once a second each.
TEST_F(IdleTrace, AMinuteWritesAtMostOneClockLineASecond) {
    start();
    scenario.runFor(60'000);
    std::ifstream in(file);
    int times = 0, dates = 0, lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        EXPECT_TRUE(startsWithTime(line)) << line;
        if (line.find("text: \"09:0") != std::string::npos)
            ++times;
        if (line.find("text: \"Sun, Jan 5/97\"") != std::string::npos)
            ++dates;
    }
    EXPECT_GE(times, 50);
    EXPECT_LE(times, 61);
    EXPECT_GE(dates, 1);
    EXPECT_LE(dates, 61);
}

} // namespace
} // namespace vellory
