/*
 * Checks how control passes between a test and a program that polls for messages without ever
 * waiting. Each program creates the recorder window and pumps until quit; the test regains control
 * when the program is idle. It then injects input or time and reads what arrived from the shared
 * list behind seen(). That list is cleared before each input whose messages are checked, so
 * earlier messages do not count.
 */
#include "recorder.h"

#include "platform/scenario.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using hosts_test::seen;

// Keeps the order of arrival, not the order of the wanted list, so comparing the result also
// proves that a press came before its release.
std::vector<UINT> messagesOf(std::initializer_list<UINT> wanted) {
    std::vector<UINT> out;
    for (const auto& s : seen())
        for (UINT w : wanted)
            if (s.message == w)
                out.push_back(s.message);
    return out;
}

std::string charsSeen() {
    std::string out;
    for (const auto& s : seen())
        if (s.message == WM_CHAR)
            out += static_cast<char>(s.wParam);
    return out;
}

TEST(Idle, APollingLoopHandsControlBackToTheTest) {
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] {
        hosts_test::createRecorder();
        return hosts_test::pumpUntilQuit();
    })) << scenario.startError();
    EXPECT_FALSE(scenario.ended());
    // Idle means idle: running again with nothing to do moves nothing.
    std::uint64_t now = scenario.now();
    // A polling loop could go on forever, so a second and third run must return without advancing
    // the clock.
    scenario.runUntilIdle();
    scenario.runUntilIdle();
    EXPECT_EQ(scenario.now(), now);
}

TEST(Idle, InjectedKeysAndCharactersArrive) {
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] {
        hosts_test::createRecorder();
        return hosts_test::pumpUntilQuit();
    }));
    seen().clear();
    scenario.key('Q');
    EXPECT_EQ(messagesOf({WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    ASSERT_FALSE(seen().empty());
    EXPECT_EQ(seen().front().wParam, static_cast<WPARAM>('Q'));

    seen().clear();
    scenario.type("Hi 5!");
    EXPECT_EQ(charsSeen(), "Hi 5!");
}

TEST(Idle, WindowsAreFoundAndClickedThroughUser) {
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] {
        hosts_test::createRecorder();
        return hosts_test::pumpUntilQuit();
    }));
    HWND recorder = scenario.findWindow("Recorder", nullptr);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(scenario.windowText(recorder), "Recorder");
    auto top = scenario.topWindows();
    EXPECT_NE(std::find(top.begin(), top.end(), recorder), top.end());
    EXPECT_EQ(scenario.findChild(recorder, 1234), nullptr);
    auto png = scenario.folder().parent_path() / "screen.png";
    EXPECT_TRUE(scenario.screenshot(png));
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_EQ(scenario.pixel(1000, 700), 0x008080u); // the desktop
    // A point off the screen gives 0xFFFFFFFF, which no colour of the form 0x00BBGGRR can equal.
    EXPECT_EQ(scenario.pixel(-1, 0), 0xFFFFFFFFu);
    seen().clear();
    scenario.clickWindow(recorder);
    EXPECT_EQ(messagesOf({WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST(Idle, RunForLetsTimersTickEvery55Ms) {
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] {
        // The timer asks for 10 ms but ticks come 55 ms apart, so 550 ms bring 10 messages and not
        // 55.
        SetTimer(hosts_test::createRecorder(), 1, 10, nullptr);
        return hosts_test::pumpUntilQuit();
    }));
    seen().clear();
    scenario.runFor(550);
    EXPECT_EQ(messagesOf({WM_TIMER}).size(), 10u);
    seen().clear();
    scenario.runUntilIdle(); // without the test moving the clock, no tick falls due
    EXPECT_TRUE(messagesOf({WM_TIMER}).empty());
}

TEST(Idle, TheCloseRequestEndsTheProgram) {
    platform::Scenario scenario;
    ASSERT_TRUE(scenario.start([] {
        hosts_test::createRecorder();
        return hosts_test::pumpUntilQuit();
    }));
    scenario.closeRequest();
    EXPECT_TRUE(scenario.ended());
    EXPECT_EQ(scenario.exitCode(), 5);
}

TEST(Idle, DestroyingTheScenarioEndsAProgramThatStillRuns) {
    auto scenario = std::make_unique<platform::Scenario>();
    ASSERT_TRUE(scenario->start([] {
        hosts_test::createRecorder();
        return hosts_test::pumpUntilQuit();
    }));
    // The program must still be running here, or the reset below would have nothing to end.
    EXPECT_FALSE(scenario->ended());
    scenario.reset(); // joins the program thread; a hang here is the failure
}

} // namespace
