/*
 * Feeds command lines to the option parser in two ways. parseOptions is called directly to inspect
 * the values it fills in, while run() goes through runProgram as a real process would and collects
 * the exit code and the printed text. Good lines are checked field by field; bad ones must end
 * with code 2 and a reason after the program's name.
 */
#include "platform/program.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

using platform::parseOptions;

namespace {

// The expected values include the defaults: a screen of 1024 by 768 and a scale of 0 when the
// option is absent. An explicit scale of 0 is refused, so 0 stands only for "not given".
struct Good {
    std::vector<std::string> args;
    int width, height, scale;
};

TEST(Options, ValidCommandLines) {
    // Covers the defaults, a capital X as separator and both ends of the allowed range, 320x200
    // and 8192x8192, which are themselves valid.
    const Good cases[] = {
        {{}, 1024, 768, 0},
        {{"--screen", "800x600"}, 800, 600, 0},
        {{"--scale", "2"}, 1024, 768, 2},
        {{"--screen", "640X480", "--scale", "3"}, 640, 480, 3},
        {{"--screen", "320x200"}, 320, 200, 0},
        {{"--screen", "8192x8192"}, 8192, 8192, 0},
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

TEST(Options, DrivesHeadlessScreenshotLptDateAndTime) {
    std::string error;
    // The date and time are accepted only together with --headless, so that option cannot be
    // dropped from this line. 2024 is a leap year, which makes February 29 valid.
    auto parsed = parseOptions({"--drive", "D=/srv/data,DATA", "--drive", "e=/tmp", "--headless",
                                "--screenshot", "shot.png", "--lpt1", "/tmp/lpt1.prn", "--date",
                                "2024-02-29", "--time", "23:59:58"},
                               error);
    ASSERT_TRUE(parsed) << error;
    // The parser keeps each drive as the text given, in order, without splitting off the label or
    // changing the letter's case.
    EXPECT_EQ(parsed->options.drives, (std::vector<std::string>{"D=/srv/data,DATA", "e=/tmp"}));
    EXPECT_TRUE(parsed->options.headless);
    EXPECT_EQ(parsed->options.screenshot, "shot.png");
    EXPECT_EQ(parsed->options.lpt1, "/tmp/lpt1.prn");
    const platform::StartTime& t = parsed->options.start;
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::vector<int>{2024, 2, 29, 23, 59, 58}));
}

TEST(Options, WordsThatAreNotOptionsReachOnlyAProgramThatTakesThem) {
    std::string error;
    auto parsed = parseOptions({"web.idx"}, error, platform::ProgramArguments::Passed);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->programArgs, std::vector<std::string>{"web.idx"});
    // Without the third argument the parser is strict, and the same word that was passed on above
    // becomes an error.
    EXPECT_FALSE(parseOptions({"web.idx"}, error));
    EXPECT_NE(error.find("unexpected argument \"web.idx\""), std::string::npos) << error;
}

TEST(Options, HelpSaysWhatAHeadlessRunFixesAndHowToChangeIt) {
    std::string error;
    auto parsed = parseOptions({"--help"}, error);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->help);
    const std::string help = platform::helpText();
    // Pieces of the help text that must appear, among them the fixed date, time and memory of a
    // headless run. The size limits are looked up as two pieces, so the help may break the line
    // between them.
    for (const char* text :
         {"--screen", "--scale", "--drive", "--lpt1", "--headless --screenshot FILE",
          "--date YYYY-MM-DD", "--time HH:MM:SS", "--help", "1997-01-05", "09:05:03", "16 MB",
          "width 320 to", "8192, height 200 to 8192", "largest that fits", "PLATFORM_TRACE",
          "input,command,clipboard"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

// Returns 0, so the code 2 expected of a bad command line cannot come from the program itself.
int dummyEntry(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}

// Runs the option parser of a whole process: its exit code and what it said.
std::pair<int, std::string> run(std::vector<std::string> args) {
    // The first element is the program name, as in a real argv. The others point into args, which
    // is a copy owned by this function and so stays alive and writable during the call.
    std::vector<char*> argv{const_cast<char*>(program_invocation_short_name)};
    for (std::string& a : args)
        argv.push_back(a.data());
    // argv ends with a null pointer as main's does; the count passed below leaves it out.
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = platform::runProgram(static_cast<int>(argv.size() - 1), argv.data(), dummyEntry);
    // Error text comes first, then normal output. Both captures have to be fetched, because
    // GoogleTest allows only one open capture per stream.
    std::string said = testing::internal::GetCapturedStderr();
    said += testing::internal::GetCapturedStdout();
    return {code, said};
}

TEST(Options, HelpIsPrintedAndEndsWithCode0) {
    auto [code, said] = run({"--help"});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(said, std::string("Usage: ") + program_invocation_short_name + " [options]\n" +
                        platform::helpText());
}

struct BadCase {
    std::vector<std::string> args;
    std::string said; // after "name: "
};

class BadOptions : public testing::TestWithParam<BadCase> {};

// Every mistake ends the process with code 2 and says what was wrong after the name.
TEST_P(BadOptions, EndWithCode2AndTheReason) {
    auto [code, said] = run(GetParam().args);
    EXPECT_EQ(code, 2);
    std::string expected = std::string(program_invocation_short_name) + ": " + GetParam().said;
    // Only the beginning is compared, so a table entry may stop early, as "bad scale \"99\"" does.
    // If the output is shorter than expected, substr returns all of it and the comparison fails.
    EXPECT_EQ(said.substr(0, expected.size()), expected) << said;
}

// Takes the system's wording for ENOENT from strerror, so the expected text follows the C library
// in use.
std::string missing() {
    return std::string("bad --drive \"D=/no/such/folder\": /no/such/folder: ") +
           std::strerror(ENOENT);
}

// A word starting with two dashes is never taken as a value: "--scale --headless" reports a
// missing value, while "-800x600" is read as a size and refused as one. The numbers lie just
// outside the limits, such as 8193 and 199, and 2023-02-29 fails because 2023 has no leap day.
// Options that depend on each other are tested with the partner left out.
const BadCase kBad[] = {
    {{"--screen", "800"},
     "bad screen size \"800\" (expected WxH, width 320 to 8192, height 200 "
     "to 8192, e.g. 800x600)"},
    {{"--screen", "1x1"}, "bad screen size \"1x1\" (expected WxH, width 320 to 8192"},
    {{"--screen", "800x"}, "bad screen size \"800x\""},
    {{"--screen", "x600"}, "bad screen size \"x600\""},
    {{"--screen", "-800x600"}, "bad screen size \"-800x600\""},
    {{"--screen", "800x600x"}, "bad screen size \"800x600x\""},
    {{"--screen", "8193x600"}, "bad screen size \"8193x600\""},
    {{"--screen", "800x199"}, "bad screen size \"800x199\""},
    {{"--screen"}, "option --screen needs a value"},
    {{"--scale", "0"}, "bad scale \"0\" (expected 1 to 8)"},
    {{"--scale", "two"}, "bad scale \"two\" (expected 1 to 8)"},
    {{"--scale", "2.5"}, "bad scale \"2.5\""},
    {{"--scale", "99"}, "bad scale \"99\""},
    {{"--drive", "C"}, "bad drive \"C\" (expected L=/path, L a letter)"},
    {{"--drive", "1=/tmp"}, "bad drive \"1=/tmp\""},
    {{"--headless", "--screenshot", "a.png", "--drive", "D=relative"},
     "bad --drive \"D=relative\": the folder must be an absolute path"},
    {{"--headless", "--screenshot", "a.png", "--drive", "D=/no/such/folder"}, missing()},
    {{"--lpt1"}, "option --lpt1 needs a value"},
    {{"--lpt1", "--headless", "--screenshot", "a.png"}, "option --lpt1 needs a value"},
    {{"--screen", "--scale", "2"}, "option --screen needs a value"},
    {{"--headless", "--screenshot", "--scale", "2"}, "option --screenshot needs a value"},
    {{"--scale", "--headless"}, "option --scale needs a value"},
    {{"--bogus"}, "unknown option --bogus"},
    {{"-x"}, "unknown option -x"},
    {{"web.idx"}, "unexpected argument \"web.idx\" (the program takes only options)"},
    {{"--screenshot", "a.png"}, "--screenshot needs --headless"},
    {{"--headless"}, "--headless needs --screenshot FILE"},
    {{"--date", "2024-01-01"}, "--date and --time are for headless runs"},
    {{"--headless", "--screenshot", "a.png", "--date", "2023-02-29"},
     "bad date \"2023-02-29\" (expected YYYY-MM-DD, 1980 to 2099)"},
    {{"--headless", "--screenshot", "a.png", "--date", "1997-1-5"}, "bad date \"1997-1-5\""},
    {{"--headless", "--screenshot", "a.png", "--time", "24:00:00"},
     "bad time \"24:00:00\" (expected HH:MM:SS, 00:00:00 to 23:59:59)"},
    {{"--headless", "--screenshot", "a.png", "--time", "9:05"}, "bad time \"9:05\""},
};

// The arguments are joined with blanks into readable words. The index goes along with them, since
// test names must be unique and the raw arguments contain characters that names may not have.
INSTANTIATE_TEST_SUITE_P(Table, BadOptions, testing::ValuesIn(kBad), [](const auto& i) {
    std::string words;
    for (const std::string& a : i.param.args)
        words += a + " ";
    return testnames::caseName(i.index, words);
});

} // namespace
