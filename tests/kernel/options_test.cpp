#include "platform/program.h"

#include <gtest/gtest.h>

using platform::parseOptions;

namespace {

struct Good {
    std::vector<std::string> args;
    int width, height, scale;
};

TEST(Options, ValidCommandLines) {
    const Good cases[] = {
        {{}, 1024, 768, 1},
        {{"--screen", "800x600"}, 800, 600, 1},
        {{"--scale", "2"}, 1024, 768, 2},
        {{"--screen", "640X480", "--scale", "3"}, 640, 480, 3},
    };
    for (const Good& c : cases) {
        std::string error;
        auto parsed = parseOptions(c.args, error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->options.screenWidth, c.width);
        EXPECT_EQ(parsed->options.screenHeight, c.height);
        EXPECT_EQ(parsed->options.scale, c.scale);
        EXPECT_FALSE(parsed->help);
    }
}

TEST(Options, BadValuesAreRefusedWithAMessage) {
    const std::vector<std::string> cases[] = {
        {"--screen", "800"},
        {"--screen", "800x"},
        {"--screen", "x600"},
        {"--screen", "-800x600"},
        {"--screen", "800x600x"},
        {"--screen", "99999x600"},
        {"--screen"},
        {"--scale", "0"},
        {"--scale", "two"},
        {"--scale", "2.5"},
        {"--scale", "99"},
        {"--drive", "C"},
        {"--drive", "1=/tmp"},
        {"--lpt1"},
        {"--bogus"},
        {"--screenshot", "a.png"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parseOptions(args, error))
            << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, DrivesHeadlessScreenshotAndProgramArguments) {
    std::string error;
    auto parsed = parseOptions({"--drive", "D=/srv/data,DATA", "--drive", "e=/tmp", "--headless",
                                "--screenshot", "shot.png", "--lpt1", "/tmp/lpt1.prn", "web.idx"},
                               error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->options.drives, (std::vector<std::string>{"D=/srv/data,DATA", "e=/tmp"}));
    EXPECT_TRUE(parsed->options.headless);
    EXPECT_EQ(parsed->options.screenshot, "shot.png");
    EXPECT_EQ(parsed->options.lpt1, "/tmp/lpt1.prn");
    EXPECT_EQ(parsed->programArgs, std::vector<std::string>{"web.idx"});
}

TEST(Options, HelpListsEveryOption) {
    std::string error;
    auto parsed = parseOptions({"--help"}, error);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->help);
    for (const char* option :
         {"--screen", "--scale", "--drive", "--lpt1", "--headless", "--screenshot", "--help"})
        EXPECT_NE(platform::helpText().find(option), std::string::npos) << option;
}

int dummyEntry(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}

TEST(Options, UnknownOptionEndsWithCode2) {
    char name[] = "prog";
    char bad[] = "--frobnicate";
    char* argv[] = {name, bad, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::runProgram(2, argv, dummyEntry), 2);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("unknown option --frobnicate"), std::string::npos) << said;
}

} // namespace
