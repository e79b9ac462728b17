#include "platform/scenario.h"
#include "win/kernel.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Only $TERMINAL can be found: PATH names an empty folder.
void onlyTerminal(const char* terminal) {
    setenv("PATH", "/nonexistent", 1);
    setenv("TERMINAL", terminal, 1);
    setenv("SHELL", "/bin/bash", 1);
}

TEST(WinExec, TheDosBoxIsATerminalInTheCurrentFolder) {
    onlyTerminal("/bin/true");
    platform::Scenario scenario;
    UINT result = 0;
    ASSERT_TRUE(scenario.start([&] {
        result = WinExec("command.com", 1);
        return 0;
    })) << scenario.startError();
    EXPECT_GT(result, 31u);
    EXPECT_EQ(scenario.startedPrograms(),
              std::vector<std::string>{scenario.folder().string() + ": /bin/true -e /bin/bash"});
}

TEST(WinExec, NothingToStartGives2) {
    onlyTerminal("/nonexistent/term");
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] {
        EXPECT_EQ(WinExec("C:\\COMMAND.COM", 1), 2u); // no terminal at all
        EXPECT_EQ(WinExec("notepad.exe readme.txt", 1), 2u);
        EXPECT_EQ(WinExec(nullptr, 1), 2u);
        return 0;
    }));
    EXPECT_TRUE(scenario.startedPrograms().empty());
}

} // namespace
