// Load ASCII once a file is chosen, on the headless host: the verifying pass under the meter
// (its percentages from the trace), the viewer's place, colours and lines, and the indexes
// left as they were.
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "store/index_store.h"
#include "store/load_ascii.h"

#include "about_box.h"
#include "platform/scenario.h"
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vellory {
namespace {

using platform::Scenario;
using platform::ScenarioSetup;

ScenarioSetup withDing() {
    ScenarioSetup setup;
    setup.files = {VELLORY_DING_WAV};
    return setup;
}

std::string linesOf(int count, std::size_t length, int longLine = 0) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        const std::string head = "Line " + std::to_string(i) + " ";
        const std::size_t n = i == longLine ? 300 : length;
        bytes += head + std::string(n - head.size(), '.') + "\r\n";
    }
    return bytes;
}

// The percentages the meter showed, in order (the full bar draws its 100 twice).
std::vector<int> meterPercentages(const Scenario& s) {
    std::vector<int> shown;
    for (const std::string& line : s.traceMatching("%\" at ")) {
        if (line.find("color #800000") == std::string::npos) {
            continue;
        }
        const int percent = std::stoi(line.substr(line.find('"') + 1));
        if (shown.empty() || shown.back() != percent) {
            shown.push_back(percent);
        }
    }
    return shown;
}

// The texts the viewer drew (yellow), in order.
std::vector<std::string> viewerTexts(const Scenario& s) {
    std::vector<std::string> texts;
    for (const std::string& line : s.traceMatching("color #FFFF00 font \"courier new\"")) {
        const auto open = line.find('"');
        texts.push_back(line.substr(open + 1, line.find("\" at ") - open - 1));
    }
    return texts;
}

HWND viewer() {
    return FindWindow("Filedeck3Window", "C:\\DATA\\shown.txt");
}

// Start-up, then the command with C:\DATA\SHOWN.TXT chosen (absent without bytes); runs
// until the viewer or the error box waits.
void showChosenFile(Scenario& s, const std::optional<std::string>& bytes) {
    std::filesystem::create_directories(s.folder() / "DATA");
    if (bytes) {
        std::ofstream(s.folder() / "DATA" / "SHOWN.TXT", std::ios::binary) << *bytes;
    }
    ASSERT_TRUE(s.start([] {
        runStartUpSteps(GetModuleHandle(nullptr));
        platform::traceClear();
        ShellState& shell = shellState();
        shell.operationName = "Load ASCII";
        showTextFile(shell, indexStore(), "C:\\DATA\\", "shown.txt");
        return 0;
    })) << s.startError();
    closeAboutBox(s);
}

TEST(LoadAscii, VerifiesUnderTheMeterAndOpensTheViewer) {
    Scenario s(withDing());
    showChosenFile(s, linesOf(20, 60));
    HWND window = viewer();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(s.traceMatching("\"Reading/Verifying ... SHOWN.TXT\"").empty());
    const std::vector<int> expected{0,  5,  10, 15, 20, 25, 30, 35, 40, 45, 50,
                                    55, 60, 65, 70, 75, 80, 85, 90, 95, 100};
    EXPECT_EQ(meterPercentages(s), expected);
    // At the right edge of the screen, as high as the screen less 40, yellow on black.
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 1024 - 400);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 768 - 40);
    const auto texts = viewerTexts(s);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().substr(0, 8), "Line 1 .");
    EXPECT_EQ(indexStore().workList.count(), 20);
    s.key(VK_ESCAPE);
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(viewer(), nullptr);
}

TEST(LoadAscii, ALongTenthLineSendsTheMeterTo100AndTheViewerStillOpens) {
    Scenario s(withDing());
    showChosenFile(s, linesOf(20, 60, 10));
    ASSERT_NE(viewer(), nullptr);
    // The reading rules cut the long line in two, so 21 lines are read; lines 1 to 9 step
    // the meter by i * 100 / 21 and the tenth ends the pass.
    const std::vector<int> expected{0, 4, 9, 14, 19, 23, 28, 33, 38, 100};
    EXPECT_EQ(meterPercentages(s), expected);
    // The viewer reads the file whole: the long line is one line of it.
    s.key(VK_END);
    const auto texts = viewerTexts(s);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().substr(0, 8), "Line 20 ");
    s.key(VK_ESCAPE);
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
}

TEST(LoadAscii, AnEmptyFileShowsTheFullMeterAndAnEmptyViewer) {
    Scenario s(withDing());
    showChosenFile(s, "");
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(meterPercentages(s), (std::vector<int>{0, 100}));
    EXPECT_TRUE(viewerTexts(s).empty());
    s.key(VK_ESCAPE);
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
}

TEST(LoadAscii, TheViewerShowsALastLineWithoutLineEnd) {
    // The reading rules leave it out of the count; the viewer reads one line more.
    Scenario s(withDing());
    showChosenFile(s, "first\r\nlast");
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(indexStore().workList.count(), 1);
    const auto texts = viewerTexts(s);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].substr(0, 5), "first");
    EXPECT_EQ(texts[1].substr(0, 4), "last");
    s.key(VK_ESCAPE);
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
}

TEST(LoadAscii, AnIndexFileIsShownAsTextAndTheIndexIsUntouched) {
    Scenario s(withDing());
    std::filesystem::create_directories(s.folder() / "DATA");
    std::string records;
    for (char fill : {'a', 'b', 'c'}) {
        records += std::string(240, fill) + "\r\n";
    }
    std::ofstream(s.folder() / "DATA" / "WEB.IDX", std::ios::binary) << records;
    ASSERT_TRUE(s.start([] {
        runStartUpSteps(GetModuleHandle(nullptr));
        IndexStore& store = indexStore();
        const std::vector<IndexEntry> kept{makeEntry("Kept", "http://kept", "")};
        store.replaceAll(kept, true, IndexKind::WebSites);
        store.setFilePath(IndexKind::WebSites, "C:\\DATA\\WEB.IDX");
        store.currentFile = "C:\\DATA\\WEB.IDX";
        platform::traceClear();
        ShellState& shell = shellState();
        shell.operationName = "Load ASCII";
        showTextFile(shell, store, "C:\\DATA\\", "WEB.IDX");
        return 0;
    })) << s.startError();
    closeAboutBox(s);
    ASSERT_NE(FindWindow("Filedeck3Window", "C:\\DATA\\WEB.IDX"), nullptr);
    const auto texts = viewerTexts(s);
    ASSERT_GE(texts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i], std::string(texts[i].size(), static_cast<char>('a' + i)));
    }
    const IndexStore& store = indexStore();
    EXPECT_EQ(store.count(IndexKind::WebSites), 1);
    EXPECT_EQ(store.entry(0, IndexKind::WebSites).text().substr(0, 4), "Kept");
    EXPECT_TRUE(store.modified(IndexKind::WebSites));
    EXPECT_EQ(store.currentFile, "C:\\DATA\\WEB.IDX");
    EXPECT_EQ(store.count(IndexKind::EmailAddresses), 0);
    EXPECT_EQ(store.workList.count(), 3);
    EXPECT_EQ(store.workList.line(0), std::string(240, 'a'));
    s.key(VK_ESCAPE);
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
}

TEST(LoadAscii, AFileThatCannotBeReadEndsInTheErrorBox) {
    Scenario s(withDing());
    showChosenFile(s, std::nullopt);
    s.key(VK_RETURN);
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
    bool boxed = false;
    for (const std::string& line : s.traceMatching("msgbox: \"Error #2/")) {
        boxed = boxed || line.find("caption \"Vellory v3.0 - Load ASCII\"") != std::string::npos;
    }
    EXPECT_TRUE(boxed);
    EXPECT_TRUE(meterPercentages(s).empty());
    EXPECT_EQ(viewer(), nullptr);
}

} // namespace
} // namespace vellory
