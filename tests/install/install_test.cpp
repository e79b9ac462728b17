// cmake --install into a temporary prefix: what goes where, the desktop entry and the icons;
// then the installed program, started from an empty folder under Xvfb with nothing beside it,
// finds its sound and its help file in its data folder and ends by Quit.
#include "desktop_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using desktop::Child;
using desktop::readAll;
using desktop::waitFor;
using namespace std::chrono_literals;

// Width and height from a PNG's header, when the file is one.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(const fs::path& file) {
    const std::string bytes = readAll(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return v;
    };
    return std::make_pair(word(16), word(20));
}

class Installed : public ::testing::Test {
  protected:
    void SetUp() override {
        top_ = fs::temp_directory_path() / ("vellory-install-" + std::to_string(getpid()));
        fs::remove_all(top_);
        fs::create_directories(top_);
        prefix_ = top_ / "prefix";
        ASSERT_TRUE(desktop::output(
            {VELLORY_CMAKE, "--install", VELLORY_BUILD_DIR, "--prefix", prefix_.string()}, {}))
            << "cmake --install failed";
    }
    void TearDown() override { fs::remove_all(top_); }

    fs::path top_;
    fs::path prefix_;
};

TEST_F(Installed, EverythingGoesWhereADesktopFindsIt) {
    const fs::path lib = prefix_ / VELLORY_LIBDIR / "vellory30";
    const fs::path data = prefix_ / VELLORY_DATADIR;
    for (const fs::path& file :
         {prefix_ / VELLORY_BINDIR / "vellory30", lib / "libfiledeck3.so", lib / "libplatform.so",
          data / "vellory30" / "ding.wav", data / "vellory30" / "VELLORY.HLP",
          data / "applications" / "vellory30.desktop"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    for (std::uint32_t side : {32u, 64u, 128u}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const auto png = pngSize(data / "icons" / "hicolor" / size / "apps" / "vellory30.png");
        ASSERT_TRUE(png) << size;
        EXPECT_EQ(*png, std::make_pair(side, side));
    }
    const fs::path entry = data / "applications" / "vellory30.desktop";
    const std::string text = readAll(entry);
    EXPECT_NE(text.find("\nExec=" + (prefix_ / VELLORY_BINDIR / "vellory30").string() + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nIcon=vellory30\n"), std::string::npos) << text;
    if (desktop::onPath("desktop-file-validate")) {
        EXPECT_EQ(desktop::output({"desktop-file-validate", entry.string()}, {}),
                  std::optional<std::string>(""));
    }
}

TEST_F(Installed, StartsFromAnEmptyFolderWithItsSoundAndHelp) {
    if (!desktop::onPath("Xvfb") || !desktop::onPath("xdotool")) {
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    Child xvfb;
    const auto display = desktop::startXvfb(xvfb);
    ASSERT_TRUE(display) << "Xvfb did not start";
    const fs::path empty = top_ / "empty";
    fs::create_directories(empty);
    const fs::path traceFile = top_ / "trace.txt";
    const std::string program = (prefix_ / VELLORY_BINDIR / "vellory30").string();
    Child vellory{desktop::spawn(
        {"/bin/sh", "-c", "cd '" + empty.string() + "' && exec '" + program + "'"},
        {"DISPLAY=" + *display, "SDL_AUDIODRIVER=dummy",
         "LD_LIBRARY_PATH=", "PLATFORM_TRACE=msgbox,sound,window",
         "PLATFORM_TRACE_FILE=" + traceFile.string(), "ASAN_OPTIONS=detect_leaks=0"})};
    ASSERT_GT(vellory.pid, 0);
    auto traced = [&](const std::string& text) {
        return readAll(traceFile).find(text) != std::string::npos;
    };
    // Whether one line of the trace holds both texts.
    auto tracedLine = [&](const std::string& a, const std::string& b) {
        std::stringstream lines(readAll(traceFile));
        for (std::string line; std::getline(lines, line);) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    auto key = [&](const std::string& keys) {
        ASSERT_TRUE(desktop::output({"xdotool", "key", keys}, {"DISPLAY=" + *display}));
    };

    // The ding of the About box, played from the data folder without an error box.
    ASSERT_TRUE(waitFor([&] { return traced("text \"About Vellory v3.0 [a WWW collection]\""); }))
        << readAll(traceFile);
    EXPECT_TRUE(traced("mci \"open ding.wav alias ding\" -> 0")) << readAll(traceFile);
    EXPECT_TRUE(waitFor([&] { return traced("mci: ding played to its end"); }))
        << readAll(traceFile);
    EXPECT_FALSE(traced("mci error box")) << readAll(traceFile);
    EXPECT_FALSE(traced("text \"MCI\"")) << readAll(traceFile);

    // The X window of the program, focused: without a window manager nobody else does it.
    ASSERT_TRUE(desktop::focusWindow(*display, "vellory30"))
        << "no X window of the class vellory30";
    key("Return");
    ASSERT_TRUE(waitFor([&] { return tracedLine("destroyed", "\"About Vellory v3.0"); }));

    // Help > Contents opens the installed help file.
    key("alt+h");
    ASSERT_TRUE(waitFor([&] { return traced("class \"#32768\""); })) << "no Help menu";
    key("c");
    ASSERT_TRUE(waitFor([&] { return traced("class \"MS_WINHELP\" text \"Vellory Help\""); }))
        << readAll(traceFile);

    // Its Exit button closes help; Quit asks, and Yes ends the program.
    key("alt+x");
    ASSERT_TRUE(waitFor([&] { return tracedLine("destroyed", "class \"MS_WINHELP\""); }));
    key("q");
    ASSERT_TRUE(waitFor([&] { return traced("text \"Quit! Are you sure?\""); }))
        << readAll(traceFile);
    key("y");
    const auto code = vellory.waitEnd(40s);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(traced("\"Quit! Are you sure?\" caption \"Vellory v3.0\" style 36 answer 6"));
}

} // namespace
