// A program's text on the desktop's clipboard outlives the program: at its end the desktop's
// clipboard manager is asked to keep it, and from then on serves it. A manager that says no or
// nothing, or none at all, lets the program end all the same; a text another program put there
// since is left to that program.
#include "case_name.h"
#include "desktop_process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using desktop::Child;

// Windows-1252 as the program puts it; UTF-8 and ISO 8859-1 as the desktop reads it.
constexpr const char* kAnsi = "http://caf\xE9.example/\x80";
constexpr const char* kUtf8 = "http://caf\xC3\xA9.example/\xE2\x82\xAC";
constexpr const char* kLatin1 = "http://caf\xE9.example/?";

class ClipboardManagerDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xclip"}) {
            if (!desktop::onPath(tool)) {
                GTEST_SKIP() << tool << " is not installed: the clipboard manager is not tested";
            }
        }
        display_ = desktop::startXvfb(xvfb_, "640x480");
        ASSERT_TRUE(display_) << "Xvfb did not start";
        work_ = fs::temp_directory_path() / ("vellory-keep-" + std::to_string(getpid()));
        fs::create_directories(work_);
    }
    void TearDown() override {
        if (!work_.empty()) {
            fs::remove_all(work_);
        }
    }

    std::vector<std::string> env() const { return {"DISPLAY=" + *display_}; }
    // Starts argv with its standard output to the file.
    pid_t spawnTo(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                  const fs::path& out) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = desktop::spawn(argv, extraEnv, &actions);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    void startManager(const std::string& mode) {
        manager_.pid = spawnTo({STAND_IN_CLIPBOARD_MANAGER, mode}, env(), work_ / "manager.txt");
        ASSERT_GT(manager_.pid, 0);
        ASSERT_TRUE(managerSaid("managing")) << "the stand-in manager did not start";
    }
    std::string managerLines() const { return desktop::readAll(work_ / "manager.txt"); }
    bool managerSaid(const std::string& line) const {
        return desktop::waitFor(
            [&] { return desktop::occurrences(managerLines(), line + "\n") > 0; });
    }
    std::vector<std::string> programEnv() const {
        return {"DISPLAY=" + *display_, "SDL_AUDIODRIVER=dummy", "PLATFORM_TRACE=clipboard",
                "PLATFORM_TRACE_FILE=" + (work_ / "trace.txt").string(),
                // the desktop's own libraries keep memory to the end
                "ASAN_OPTIONS=detect_leaks=0"};
    }
    // The program puts the text on the clipboard and ends: its exit code.
    std::optional<int> putAndEnd(const std::string& text) {
        const fs::path file = work_ / "text.txt";
        std::ofstream(file, std::ios::binary) << text;
        Child program{spawnTo({CLIPBOARD_LEAVING_PROGRAM, "--screen", "640x480", file.string()},
                              programEnv(), "/dev/null")};
        EXPECT_GT(program.pid, 0);
        return program.waitEnd(40s);
    }
    std::string trace() const { return desktop::readAll(work_ / "trace.txt"); }
    // What a desktop tool reads from the clipboard now, as the target.
    std::optional<std::string> desktopClipboard(const std::string& target) const {
        return desktop::output({"xclip", "-o", "-selection", "clipboard", "-t", target}, env());
    }

    Child xvfb_;
    Child manager_;
    std::optional<std::string> display_;
    fs::path work_;
};

struct KeptCase {
    const char* name;
    const char* mode; // the stand-in's
    std::string ansi, utf8, latin1;
    std::string got; // what the manager says of the UTF-8 copy
};

std::vector<KeptCase> keptCases() {
    std::string large;
    for (int line = 0; large.size() < 1'500'000; ++line) {
        large += "http://large.example/" + std::to_string(line) + "\r\n";
    }
    const std::string inPieces =
        "got UTF8_STRING " + std::to_string(large.size()) + " bytes in pieces";
    const std::string whole = "got UTF8_STRING " + std::to_string(std::strlen(kUtf8)) + " bytes";
    return {
        {"AsTheCommonDesktopsAskAllInOne", "multiple", kAnsi, kUtf8, kLatin1, whole},
        {"TargetByTargetAfterAskingWhichThereAre", "each", kAnsi, kUtf8, kLatin1, whole},
        {"ALargeTextInPieces", "multiple", large, large, large, inPieces},
        {"ALargeTextInPiecesTargetByTarget", "each", large, large, large, inPieces},
    };
}

class ClipboardManagerKeeps : public ClipboardManagerDesktop,
                              public ::testing::WithParamInterface<KeptCase> {};

TEST_P(ClipboardManagerKeeps, TheTextAfterTheProgramHasEnded) {
    const KeptCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startManager(c.mode));
    EXPECT_EQ(putAndEnd(c.ansi), 0);
    EXPECT_EQ(desktop::occurrences(trace(), "clipboard: the clipboard manager keeps our text"), 1)
        << trace();
    EXPECT_TRUE(managerSaid("saved")) << managerLines();
    EXPECT_EQ(desktop::occurrences(managerLines(), c.got + "\n"), 1) << managerLines();
    // The program is gone: the manager serves what it kept, as either text.
    const auto utf8 = desktopClipboard("UTF8_STRING");
    EXPECT_TRUE(utf8 == c.utf8) << utf8.value_or("(nothing)").substr(0, 80);
    const auto latin1 = desktopClipboard("STRING");
    EXPECT_TRUE(latin1 == c.latin1) << latin1.value_or("(nothing)").substr(0, 80);
    EXPECT_EQ(desktop::occurrences(managerLines(), "served UTF8_STRING\n"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipboardManagerKeeps, ::testing::ValuesIn(keptCases()),
                         [](const auto& info) {
                             return testnames::caseName(info.index, info.param.name);
                         });

struct UnkeptCase {
    const char* name;
    const char* mode; // the stand-in's; none without one
    const char* traced;
};

class ClipboardManagerKeepsNothing : public ClipboardManagerDesktop,
                                     public ::testing::WithParamInterface<UnkeptCase> {};

// The program ends all the same; its text goes with it.
TEST_P(ClipboardManagerKeepsNothing, AndTheProgramEnds) {
    const UnkeptCase& c = GetParam();
    if (c.mode) {
        ASSERT_NO_FATAL_FAILURE(startManager(c.mode));
    }
    EXPECT_EQ(putAndEnd(kAnsi), 0) << "the program did not end";
    EXPECT_EQ(desktop::occurrences(trace(), std::string("clipboard: ") + c.traced), 1) << trace();
    if (c.mode) {
        EXPECT_TRUE(managerSaid("asked SAVE_TARGETS")) << managerLines();
    }
    EXPECT_EQ(desktopClipboard("UTF8_STRING"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardManagerKeepsNothing,
    ::testing::Values(
        // Nobody to ask: the end waits for nothing.
        UnkeptCase{"NoManager", nullptr, "no clipboard manager: our text ends with us"},
        UnkeptCase{"ItRefuses", "refuse", "the clipboard manager refused our text"},
        UnkeptCase{"ItNeverAnswers", "silent", "the clipboard manager gave no answer"}),
    [](const auto& info) { return testnames::caseName(info.index, info.param.name); });

// Another program put its text on the clipboard after ours: the program leaves it alone at its
// end and asks the manager nothing.
TEST_F(ClipboardManagerDesktop, AnotherProgramsTextIsLeftToIt) {
    ASSERT_NO_FATAL_FAILURE(startManager("multiple"));
    const fs::path got = work_ / "got.txt";
    Child program{spawnTo({CLIPBOARD_PROGRAM, "--screen", "640x480", got.string()}, programEnv(),
                          "/dev/null")};
    ASSERT_GT(program.pid, 0);
    // Once the program's text is there, xclip's child takes the clipboard over.
    ASSERT_TRUE(desktop::waitFor([&] { return desktopClipboard("UTF8_STRING").has_value(); }));
    const fs::path theirs = work_ / "theirs.txt";
    std::ofstream(theirs) << "ftp://theirs.example/";
    ASSERT_EQ(desktop::run({"xclip", "-selection", "clipboard", "-i", theirs.string()}, env()), 0);
    EXPECT_EQ(program.waitEnd(40s), 0) << "the program never saw the other text";
    EXPECT_EQ(desktop::occurrences(trace(), "clipboard: no text of ours at the end"), 1) << trace();
    EXPECT_EQ(desktop::occurrences(managerLines(), "asked SAVE_TARGETS"), 0);
    EXPECT_EQ(desktopClipboard("UTF8_STRING"), "ftp://theirs.example/");
}

} // namespace
