// The ding's MCI conversation and the end of the program, on the headless host.
#include "scenario_support.h"

#include "shell/sound.h"

#include "win/windows.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace vellory {
namespace {

using testing::findLine;
using testing::linesWith;
using testing::startUpThen;

// The start-up's About step plays the ding, so every start shows the conversation.
TEST(DingTest, PlaysThroughMciAndWaitsForTheEndOfPlay) {
    platform::Scenario scenario;
    testing::writeWave(scenario.folder() / "ding.wav", 400);
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen([&] {
                                            before = GetTickCount();
                                            playDing();
                                            after = GetTickCount();
                                        })));
    const auto lines = scenario.trace();
    const int open = findLine(lines, "mci \"open ding.wav alias ding\" -> 0");
    const int play = findLine(lines, "mci \"play ding from 1 notify\" -> 0", open);
    const int end = findLine(lines, "ding played to its end", play);
    const int close = findLine(lines, "mci \"close ding\" -> 0", end);
    EXPECT_GE(open, 0);
    EXPECT_GT(play, open);
    EXPECT_GT(end, play);
    EXPECT_GT(close, end);
    EXPECT_TRUE(linesWith(lines, "error box").empty());
    EXPECT_GE(after - before, 350u); // the program waited for the notification
}

// Without the file each failing command shows the sound service's error box; the program
// goes on when it is answered and never waits for the end of a play.
TEST(DingTest, MissingFileIsReportedForOpenAndCloseAndNothingWaits) {
    platform::Scenario scenario;
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen()));
    ASSERT_FALSE(scenario.ended());
    ASSERT_NE(FindWindow(nullptr, "MCI"), nullptr);
    scenario.key(VK_RETURN);
    ASSERT_NE(FindWindow(nullptr, "MCI"), nullptr);
    scenario.key(VK_RETURN);
    EXPECT_EQ(FindWindow(nullptr, "MCI"), nullptr);
    EXPECT_FALSE(scenario.ended());

    const auto lines = scenario.trace();
    const int open = findLine(lines, "mci \"open ding.wav alias ding\" -> 275");
    const int openBox = findLine(lines, "error box", open);
    const int play = findLine(lines, "mci \"play ding from 1 notify\"", openBox);
    const int close = findLine(lines, "mci \"close ding\"", play);
    const int closeBox = findLine(lines, "error box", close);
    ASSERT_GE(open, 0);
    EXPECT_GT(openBox, open);
    EXPECT_GT(play, openBox);
    EXPECT_GT(close, play);
    EXPECT_GT(closeBox, close);
    EXPECT_EQ(lines[static_cast<std::size_t>(play)].find("-> 0"), std::string::npos);
    EXPECT_EQ(lines[static_cast<std::size_t>(close)].find("-> 0"), std::string::npos);
    EXPECT_TRUE(linesWith(lines, "played to its end").empty());
}

struct CloseWay {
    const char* name;
    void (*act)(platform::Scenario&);
};

void PrintTo(const CloseWay& way, std::ostream* os) {
    *os << way.name;
}

class CloseTest : public ::testing::TestWithParam<CloseWay> {};

TEST_P(CloseTest, EndsTheProgramWithTheStartFolderRestored) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    std::filesystem::create_directory(scenario.folder() / "moved");
    // The quit procedure's ding is looked for in the folder that is current then.
    testing::writeWave(scenario.folder() / "moved" / "ding.wav", 200);
    ASSERT_TRUE(
        testing::startPastAbout(scenario, startUpThen([] { dos::setCurrentFolder("C:\\MOVED"); })));
    ASSERT_EQ(dos::currentFolder().value_or(""), "C:\\MOVED");
    GetParam().act(scenario);
    // The quit procedure asks first.
    ASSERT_FALSE(scenario.ended());
    scenario.type("y");
    EXPECT_TRUE(scenario.ended());
    EXPECT_EQ(scenario.exitCode(), 0);
    EXPECT_EQ(dos::currentFolder().value_or(""), "C:\\");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseTest,
    ::testing::Values(CloseWay{"close box", [](platform::Scenario& s) { s.closeRequest(); }},
                      CloseWay{"Alt+F4", [](platform::Scenario& s) { s.alt(VK_F4); }}),
    [](const auto& i) { return testnames::caseName(i.index, i.param.name); });

} // namespace
} // namespace vellory
