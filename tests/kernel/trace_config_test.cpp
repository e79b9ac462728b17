// PLATFORM_TRACE and PLATFORM_TRACE_FILE as a user writes them: any case, a misspelt
// channel, a file that cannot be written.
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::TraceChannel;

// The process id keeps test processes that run at the same time from sharing a file.
fs::path traceFile() {
    return fs::temp_directory_path() / ("trace-config-" + std::to_string(getpid()) + ".txt");
}

// Sets the environment, has it read and returns the warning on success or the error on failure,
// with ok telling which one it is. Without a file the variable is removed, or a value from an
// earlier call would still apply.
std::string configure(const char* spec, const char* file, bool& ok) {
    setenv("PLATFORM_TRACE", spec, 1);
    if (file)
        setenv("PLATFORM_TRACE_FILE", file, 1);
    else
        unsetenv("PLATFORM_TRACE_FILE");
    std::string warning, error;
    ok = platform::traceConfigure(warning, error);
    return ok ? warning : error;
}

TEST(TraceConfig, ChannelNamesAreReadInAnyCase) {
    bool ok = false;
    // The blank after the comma is ignored as well as the letter case.
    EXPECT_EQ(configure("Input, COMMAND", nullptr, ok), "");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(platform::traceOn(TraceChannel::Input));
    EXPECT_TRUE(platform::traceOn(TraceChannel::Command));
    EXPECT_FALSE(platform::traceOn(TraceChannel::Text));
}

TEST(TraceConfig, AllInCapitalsTurnsOnEveryChannel) {
    bool ok = false;
    EXPECT_EQ(configure("ALL", nullptr, ok), "");
    for (TraceChannel c : {TraceChannel::Text, TraceChannel::MsgBox, TraceChannel::Sound,
                           TraceChannel::Window, TraceChannel::File, TraceChannel::Print,
                           TraceChannel::Input, TraceChannel::Command, TraceChannel::Clipboard})
        EXPECT_TRUE(platform::traceOn(c)) << static_cast<unsigned>(c);
}

TEST(TraceConfig, UnknownChannelsAreNamedWithTheChannelsThereAre) {
    bool ok = false;
    // "windows" is not accepted for "window". Unknown names only give a warning, and the valid
    // "text" beside them is still turned on.
    std::string warning = configure("text,windows,clock", nullptr, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(warning, "PLATFORM_TRACE: unknown channels \"windows\", \"clock\" (the channels "
                       "are text, msgbox, sound, window, file, print, input, command, "
                       "clipboard, or all)");
    EXPECT_TRUE(platform::traceOn(TraceChannel::Text));
    EXPECT_FALSE(platform::traceOn(TraceChannel::Window));
}

TEST(TraceConfig, AFileThatCannotBeWrittenIsAnError) {
    // Starts as true, so the false checked below must come from the call.
    bool ok = true;
    std::string error = configure("text", "/no/such/folder/trace.txt", ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "cannot write the trace file /no/such/folder/trace.txt: No such file or "
                     "directory");
    // A failed file leaves the requested channel off as well.
    EXPECT_FALSE(platform::traceOn(TraceChannel::Text));
}

TEST(TraceConfig, WrittenLinesStartWithTheTimeAndRepeatedTextIsFolded) {
    const fs::path file = traceFile();
    // Removes a leftover from an earlier run, since the whole content is compared below.
    fs::remove(file);
    bool ok = false;
    configure("text,window", file.c_str(), ok);
    ASSERT_TRUE(ok);
    // Also keeps the lines in memory, where the count at the end looks for them.
    platform::traceKeepLines(true);
    for (int i = 0; i < 3; ++i)
        platform::traceWrite(TraceChannel::Text, "\"09:05:03\" at 1,2-3,4");
    platform::traceWrite(TraceChannel::Window, "created 0080");
    platform::traceWrite(TraceChannel::Window, "created 0080");
    // Nothing closes the trace before this, so the lines must already have reached the file when
    // it is read.
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    // Without a host the time is 0; only text lines fold.
    EXPECT_EQ(all, "0 text: \"09:05:03\" at 1,2-3,4\n0 window: created 0080\n"
                   "0 window: created 0080\n");
    // Folding affects the file only: it holds one text line and two window lines, while memory
    // keeps all 3 + 2 = 5 writes.
    EXPECT_EQ(platform::traceLines().size(), 5u);
    EXPECT_EQ(platform::traceTimedLines().front(), "0 text: \"09:05:03\" at 1,2-3,4");
}

} // namespace
