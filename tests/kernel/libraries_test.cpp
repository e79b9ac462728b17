/*
 * Registers small libraries with start and end functions, runs a program in a scenario and checks
 * the order in which everything was called, then looks up modules and exports by name and number.
 * The start and end functions and the entry write to one shared log, which the tests compare as a
 * whole. Nothing here clears that log, so a test that compares it needs a process where no other
 * test has filled it.
 */
#include "platform/program.h"
#include "platform/scenario.h"
#include "win/kernel.h"
#include "win/mmsystem.h"

#include <gtest/gtest.h>

namespace {

// The log is created on first use, so it exists whenever a library function first writes to it.
std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

BOOL alphaMain(HINSTANCE) {
    calls().push_back("start ALPHA");
    return TRUE;
}
int alphaWep(int) {
    calls().push_back("wep ALPHA");
    return 1;
}
BOOL betaMain(HINSTANCE) {
    calls().push_back("start BETA");
    return TRUE;
}
int betaWep(int) {
    calls().push_back("wep BETA");
    return 1;
}
int betaAnswer() {
    return 42;
}

TEST(Libraries, StartInLoadOrderAndEndInReverseAtExitProcess) {
    platform::registerLibrary("alpha.dll", alphaMain, alphaWep);
    platform::registerLibrary("BETA", betaMain, betaWep);
    platform::Scenario scenario;
    // The return type is spelled out because the body has no return statement to deduce it from:
    // ExitProcess does not come back.
    ASSERT_TRUE(scenario.start([]() -> int {
        calls().push_back("entry");
        ExitProcess(7);
    })) << scenario.startError();
    EXPECT_TRUE(scenario.ended());
    EXPECT_EQ(scenario.exitCode(), 7);
    EXPECT_EQ(calls(), (std::vector<std::string>{"start ALPHA", "start BETA", "entry", "wep BETA",
                                                 "wep ALPHA"}));
}

TEST(Libraries, ReturningFromTheEntryEndsTheSameWay) {
    platform::registerLibrary("ALPHA", alphaMain, alphaWep);
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] { return 3; }));
    EXPECT_TRUE(scenario.ended());
    EXPECT_EQ(scenario.exitCode(), 3);
    EXPECT_EQ(calls(), (std::vector<std::string>{"start ALPHA", "wep ALPHA"}));
}

TEST(Libraries, ModulesAndTheirExports) {
    platform::registerLibrary("BETA", betaMain, betaWep);
    platform::registerExport("BETA", "ANSWER", 5, reinterpret_cast<FARPROC>(&betaAnswer));
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] {
        // Folder, extension and letter case are ignored, so this path finds the module registered
        // as "BETA".
        HMODULE beta = GetModuleHandle("c:\\windows\\beta.dll");
        EXPECT_NE(beta, nullptr);
        EXPECT_EQ(LoadLibrary("BETA"), beta);
        auto byName = reinterpret_cast<int (*)()>(GetProcAddress(beta, "ANSWER"));
        // The same export is reached by its number, 5, given at registration.
        auto byNumber = reinterpret_cast<int (*)()>(GetProcAddress(beta, MAKEINTRESOURCE(5)));
        EXPECT_EQ(byName, &betaAnswer);
        EXPECT_EQ(byNumber, &betaAnswer);
        EXPECT_EQ(GetProcAddress(beta, "MISSING"), nullptr);

        HMODULE mm = GetModuleHandle("MMSYSTEM");
        EXPECT_NE(mm, nullptr);
        EXPECT_EQ(
            reinterpret_cast<decltype(&mciSendString)>(GetProcAddress(mm, MAKEINTRESOURCE(702))),
            &mciSendString);
        EXPECT_EQ(reinterpret_cast<decltype(&mciExecute)>(GetProcAddress(mm, MAKEINTRESOURCE(712))),
                  &mciExecute);
        EXPECT_NE(GetModuleHandle("bwcc.dll"), nullptr);
        EXPECT_EQ(GetModuleHandle("NOSUCH"), nullptr);
        EXPECT_EQ(GetProcAddress(nullptr, "ANSWER"), nullptr);

        // Filled with a visible character, so a missing terminator would show in the comparison.
        // Of the four bytes three hold text and one the terminator.
        char name[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(GetModuleFileName(beta, name, 4), 3); // "BETA.DLL" cut to fit
        EXPECT_STREQ(name, "BET");
        return 0;
    }));
    EXPECT_TRUE(scenario.ended());
}

} // namespace
