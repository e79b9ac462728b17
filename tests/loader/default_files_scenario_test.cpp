// The start-up's offer of the default index files: neither, one or both present, Yes and No.
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "store/default_files.h"
#include "store/index_store.h"

#include "about_box.h"
#include "platform/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vellory {
namespace {

using platform::Scenario;
using platform::ScenarioSetup;

// One row of the offer: which files exist, the key that answers the question, and how many items
// each index holds afterwards.
struct OfferCase {
    const char* name;
    bool web;
    bool email;
    int answerKey; // 0: no question expected
    int webAfter;
    int emailAfter;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

// The test writes 3 web records and 2 e-mail records, so a Yes gives 3, 2 or both, and a No leaves
// both counts at 0.
const OfferCase offerCases[] = {
    {"Neither", false, false, 0, 0, 0},       {"WebOnlyYes", true, false, 'Y', 3, 0},
    {"EmailOnlyYes", false, true, 'Y', 0, 2}, {"BothYes", true, true, 'Y', 3, 2},
    {"BothNo", true, true, 'N', 0, 0},        {"WebOnlyNo", true, false, 'N', 0, 0},
};

// The question as the message-box trace shows it: text, caption, question icon with Yes/No.
int questionsAsked(const Scenario& s) {
    int n = 0;
    for (const std::string& line : s.traceMatching("IDX-file(s) exist; load?")) {
        // The comparison adds 0 or 1. Style 36 is 4 (Yes/No buttons) plus 32 (question icon).
        n += line.starts_with("msgbox") && line.find("Vellory v3.0") != std::string::npos &&
             line.find("style 36") != std::string::npos;
    }
    return n;
}

class OfferDefaultFiles : public ::testing::TestWithParam<OfferCase> {};

// Writes n lines of 240 characters, the first all 'a', the next all 'b'. Binary mode keeps a
// platform that translates line ends from writing "\r\r\n".
void writeRecords(const std::filesystem::path& file, int n) {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < n; ++i) {
        out << std::string(240, static_cast<char>('a' + i)) << "\r\n";
    }
}

TEST_P(OfferDefaultFiles, AsksOnlyWhenAFileExistsAndLoadsEachOnYes) {
    const OfferCase& c = GetParam();
    ScenarioSetup setup;
    setup.files = {VELLORY_DING_WAV};
    Scenario s(setup);
    // The start-up's own folder stays free of index files; the offer looks in START.
    const auto start = s.folder() / "START";
    std::filesystem::create_directories(start);
    if (c.web) {
        writeRecords(start / "web.idx", 3);
    }
    if (c.email) {
        writeRecords(start / "email.idx", 2);
    }
    ASSERT_TRUE(s.start([&] {
        runStartUpSteps(GetModuleHandle(nullptr));
        ShellState& shell = shellState();
        // Set after the start-up steps and before the offer, because the offer takes its folder
        // from here.
        shell.workingFolder = "C:\\START\\";
        offerDefaultIndexFiles(shell, indexStore());
        return 0;
    })) << s.startError();
    closeAboutBox(s);
    // A row without a question must have ended as soon as the About box closed. In the others the
    // program is still waiting for the answer at this point.
    if (c.answerKey != 0) {
        ASSERT_FALSE(s.ended());
        s.type(std::string(1, static_cast<char>(c.answerKey)));
        s.runUntilIdle();
    }
    ASSERT_TRUE(s.ended());
    // One question covers both files: BothYes expects 1 here, not 2.
    EXPECT_EQ(questionsAsked(s), c.answerKey != 0 ? 1 : 0);
    const IndexStore& store = indexStore();
    EXPECT_EQ(store.count(IndexKind::WebSites), c.webAfter);
    EXPECT_EQ(store.count(IndexKind::EmailAddresses), c.emailAfter);
    // Both paths are expected in every row, even when the file does not exist or the answer was
    // No.
    EXPECT_EQ(store.filePath(IndexKind::WebSites), "C:\\START\\web.idx");
    EXPECT_EQ(store.filePath(IndexKind::EmailAddresses), "C:\\START\\email.idx");
    EXPECT_EQ(store.activeKind, IndexKind::WebSites);
    if (c.webAfter > 0) {
        EXPECT_FALSE(s.traceMatching("\"WEB.IDX contains 3 items!\"").empty());
    }
    if (c.emailAfter > 0) {
        EXPECT_FALSE(s.traceMatching("\"EMAIL.IDX contains 2 items!\"").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(StartUp, OfferDefaultFiles, ::testing::ValuesIn(offerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The single web line has 100 characters and not 240, so the web load fails. The same Yes must
// still load the 2 e-mail records, and the web path ends up empty.
TEST(OfferDefaultFilesFailures, StartUpGoesOnAfterACorruptedWebFile) {
    ScenarioSetup setup;
    setup.files = {VELLORY_DING_WAV};
    Scenario s(setup);
    const auto start = s.folder() / "START";
    std::filesystem::create_directories(start);
    std::ofstream(start / "web.idx", std::ios::binary) << std::string(100, 'x') << "\r\n";
    writeRecords(start / "email.idx", 2);
    ASSERT_TRUE(s.start([&] {
        runStartUpSteps(GetModuleHandle(nullptr));
        shellState().workingFolder = "C:\\START\\";
        offerDefaultIndexFiles(shellState(), indexStore());
        // A value other than 0, so that the exit code proves the program got past the failed load
        // to its own return.
        return 7;
    })) << s.startError();
    closeAboutBox(s);
    s.type("Y");
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), 7);
    EXPECT_FALSE(s.traceMatching("\"WEB.IDXis corrupted!\"").empty());
    EXPECT_EQ(indexStore().count(IndexKind::EmailAddresses), 2);
    EXPECT_TRUE(indexStore().filePath(IndexKind::WebSites).empty());
}

} // namespace
} // namespace vellory
