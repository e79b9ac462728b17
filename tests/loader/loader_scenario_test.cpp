// The loader on the headless host: each fixture file with the message it gives (text and
// colour from the trace) and the store afterwards.
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "store/file_error.h"
#include "store/index_loader.h"
#include "store/index_store.h"

#include "about_box.h"
#include "platform/scenario.h"
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vellory {
namespace {

using platform::Scenario;
using platform::ScenarioSetup;

std::string record(char fill, std::size_t length = 240) {
    return std::string(length, fill);
}
std::string crlf(const std::string& line) {
    return line + "\r\n";
}

enum class Role { Web, Email, EmailChosenAsWebPath };

// A fixture file, the state of both indexes before the load, and what must be shown and left
// afterwards. The two Kept flags say whether currentFile and the receiving index's path are still
// set.
struct LoadCase {
    const char* name;
    const char* file; // in C:\DATA
    std::string bytes;
    Role role;
    int seedWeb;   // items in the web index before the load
    int seedEmail; // items in the e-mail index before the load
    std::string message;
    const char* colour;
    int webAfter;
    int emailAfter;
    bool currentFileKept;
    bool receivingPathKept;
    // Ample room by default. Only MoreLinesThanRoom lowers it, to 100,000 bytes, and then just one
    // of its three records is read.
    std::uint64_t freeMemory = 16ull * 1024 * 1024;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

std::string threeRecords() {
    return crlf(record('a')) + crlf(record('b')) + crlf(record('c'));
}

// The NUL replaces a character, so the record is still 240 long and valid. std::string carries its
// length, so the file receives all of it.
std::string withNul() {
    std::string line = record('n');
    line[10] = '\0';
    return crlf(line);
}

// The rows show three outcomes. A good file replaces the items and keeps both paths. An empty one
// keeps the old items and the index's path but clears currentFile. A corrupted one empties the
// receiving index and clears both paths. The other index keeps its items in each row, and the
// messages are matched letter for letter, spacing included.
const LoadCase loadCases[] = {
    {"ThreeCrLfLines", "WEB.IDX", threeRecords(), Role::Web, 0, 0, "WEB.IDX contains 3 items!",
     "#0000FF", 3, 0, true, true},
    {"OneItem", "WEB.IDX", crlf(record('a')), Role::Web, 0, 0, "WEB.IDX contains 1 items!",
     "#0000FF", 1, 0, true, true},
    {"LfEndings", "WEB.IDX", record('a') + "\n" + record('b') + "\n", Role::Web, 0, 0,
     "WEB.IDX contains 2 items!", "#0000FF", 2, 0, true, true},
    {"Line239", "WEB.IDX", crlf(record('a')) + crlf(record('b', 239)) + crlf(record('c')),
     Role::Web, 2, 0, "WEB.IDXis corrupted!", "#FF0000", 0, 0, false, false},
    {"ZeroBytes", "WEB.IDX", "", Role::Web, 2, 0, "WEB.IDX is empty!", "#FF0000", 2, 0, false,
     true},
    {"OneUnendedLine", "WEB.IDX", record('a'), Role::Web, 0, 0, "WEB.IDX is empty!", "#FF0000", 0,
     0, false, true},
    {"MoreLinesThanRoom", "WEB.IDX", threeRecords(), Role::Web, 0, 0, "WEB.IDX contains 1 items!",
     "#0000FF", 1, 0, true, true, 100'000},
    {"Line300", "LONG.IDX", crlf(record('x', 300)), Role::Web, 0, 0, "LONG.IDXis corrupted!",
     "#FF0000", 0, 0, false, false},
    {"NulInsideALine", "WEB.IDX", withNul(), Role::Web, 0, 0, "WEB.IDX contains 1 items!",
     "#0000FF", 1, 0, true, true},
    {"CorruptEmailLeavesTheWebIndex", "EMAIL.IDX", crlf(record('e', 100)), Role::Email, 3, 2,
     "EMAIL.IDXis corrupted!", "#FF0000", 3, 0, false, false},
    {"EmailWhileWebHoldsItems", "EMAIL.IDX", threeRecords(), Role::Email, 2, 0,
     "EMAIL.IDX contains 3 items!", "#0000FF", 2, 3, true, true},
    {"SamePathForBothGoesToTheWebIndex", "WEB.IDX", threeRecords(), Role::EmailChosenAsWebPath, 1,
     1, "WEB.IDX contains 3 items!", "#0000FF", 3, 1, true, true},
};

class LoadIndexFile : public ::testing::TestWithParam<LoadCase> {};

// Gives n equal entries. The fill letter makes them differ from the fixture records, so old items
// cannot pass for loaded ones.
std::vector<IndexEntry> seed(int n, char fill) {
    return std::vector<IndexEntry>(static_cast<std::size_t>(n),
                                   makeEntry(std::string(4, fill), "http://x", ""));
}

// Writes the fixture, seeds both indexes, runs the load inside the scenario, and then checks the
// trace and the store once the program has ended.
TEST_P(LoadIndexFile, ReportsAndFillsTheReceivingIndex) {
    const LoadCase& c = GetParam();
    ScenarioSetup setup;
    setup.freeMemory = c.freeMemory;
    setup.files = {VELLORY_DING_WAV};
    Scenario s(setup);
    std::filesystem::create_directories(s.folder() / "DATA");
    std::ofstream(s.folder() / "DATA" / c.file, std::ios::binary) << c.bytes;
    const std::string path = std::string("C:\\DATA\\") + c.file;
    const std::string otherPath = "C:\\DATA\\OTHER.IDX";

    ASSERT_TRUE(s.start([&] {
        runStartUpSteps(GetModuleHandle(nullptr));
        ShellState& shell = shellState();
        IndexStore& store = indexStore();
        shell.operationName = "Read";
        // Only Email puts the file's path on the e-mail index; the other roles put it on the web
        // index. The index whose path equals currentFile is the one expected to receive the file.
        const bool web = c.role != Role::Email;
        store.setFilePath(IndexKind::WebSites, web ? path : otherPath);
        store.setFilePath(IndexKind::EmailAddresses, web ? otherPath : path);
        // Both seeds are marked as modified, even when they hold no items. That way a successful
        // load can be seen to clear the flag and a failed one to leave it.
        store.replaceAll(seed(c.seedWeb, 'w'), true, IndexKind::WebSites);
        store.replaceAll(seed(c.seedEmail, 'e'), true, IndexKind::EmailAddresses);
        store.currentFile = path;
        // Drops what the start-up traced, so the matches below come from the load.
        platform::traceClear();
        loadIndexFile(shell, store);
        return 0;
    })) << s.startError();
    closeAboutBox(s);
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());

    // The quotes are part of the search, so the whole text has to match and not just a piece of a
    // longer one.
    const auto shown = s.traceMatching("\"" + c.message + "\"");
    ASSERT_FALSE(shown.empty()) << c.message;
    EXPECT_NE(shown.front().find("color " + std::string(c.colour)), std::string::npos)
        << shown.front();

    // The meter showed the file while it was verified, up to its full bar.
    EXPECT_FALSE(s.traceMatching("\"Reading/Verifying ... " + std::string(c.file) + "\"").empty());
    EXPECT_FALSE(s.traceMatching("\"100%\"").empty());

    const IndexStore& store = indexStore();
    EXPECT_EQ(store.count(IndexKind::WebSites), c.webAfter);
    EXPECT_EQ(store.count(IndexKind::EmailAddresses), c.emailAfter);
    // The path must be empty exactly when the row says that it is not kept.
    EXPECT_EQ(store.currentFile.empty(), !c.currentFileKept);
    const IndexKind receiving =
        c.role == Role::Email ? IndexKind::EmailAddresses : IndexKind::WebSites;
    EXPECT_EQ(store.filePath(receiving).empty(), !c.receivingPathKept);
    if (c.message.find("contains") != std::string::npos) {
        EXPECT_FALSE(store.modified(receiving));
        // Compares the first entry with the first 240 bytes of the file. The view has the length
        // of the string, so the row with a NUL is compared to its end as well.
        EXPECT_EQ(store.entry(0, receiving).text(), std::string_view(c.bytes).substr(0, 240));
    } else {
        EXPECT_TRUE(store.modified(receiving)); // a failed read keeps the flag
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadIndexFile, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is never created, so the load fails on opening it. The 2 seeded items and currentFile
// must survive, unlike after a corrupted file, which clears them.
TEST(LoadIndexFileErrors, AMissingFileEndsInTheErrorBoxAndChangesNothing) {
    ScenarioSetup setup;
    setup.files = {VELLORY_DING_WAV};
    Scenario s(setup);
    std::string workingFolder;
    ASSERT_TRUE(s.start([&] {
        runStartUpSteps(GetModuleHandle(nullptr));
        ShellState& shell = shellState();
        IndexStore& store = indexStore();
        shell.operationName = "Read";
        store.replaceAll(seed(2, 'w'), false, IndexKind::WebSites);
        store.setFilePath(IndexKind::WebSites, "C:\\GONE.IDX");
        store.currentFile = "C:\\GONE.IDX";
        loadIndexFile(shell, store);
        // Copied while the program runs, for the check after it has ended.
        workingFolder = shell.workingFolder;
        return 0;
    })) << s.startError();
    closeAboutBox(s);
    // The error box waits for this key; without it the program would not end.
    s.key(VK_RETURN);
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
    EXPECT_FALSE(s.traceMatching("Error #2/").empty());
    EXPECT_FALSE(s.traceMatching("Vellory v3.0 - Read").empty());
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 2);
    EXPECT_EQ(indexStore().currentFile, "C:\\GONE.IDX");
    EXPECT_EQ(workingFolder, "C:\\");
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(192, 192, 192));
}

} // namespace
} // namespace vellory

namespace vellory {
namespace {

// Calls the report three times and notes the working folder after each: with no choice, with a
// folder that does not exist, and with one that does.
TEST(ReportFileError, TakesTheChosenFolderOnlyWhenItExists) {
    ScenarioSetup setup;
    setup.files = {VELLORY_DING_WAV};
    Scenario s(setup);
    std::filesystem::create_directories(s.folder() / "DATA");
    std::vector<std::string> after;
    ASSERT_TRUE(s.start([&] {
        runStartUpSteps(GetModuleHandle(nullptr));
        ShellState& shell = shellState();
        shell.operationName = "Write";
        reportFileError(shell, 5, {});
        after.push_back(shell.workingFolder);
        reportFileError(shell, 5, std::string_view("C:\\NOWHERE\\\0C:\\DATA\\", 21));
        after.push_back(shell.workingFolder);
        // The 12 characters are 7 of path, the NUL and 4 of junk. The folder exists and is taken,
        // with the missing backslash added at its end.
        reportFileError(shell, 5, std::string_view("C:\\DATA\0junk", 12));
        after.push_back(shell.workingFolder);
        return 0;
    })) << s.startError();
    closeAboutBox(s);
    // One Return for each of the three boxes, stopping early if the program has already ended.
    for (int box = 0; box < 3 && !s.ended(); ++box) {
        s.key(VK_RETURN);
    }
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(after, (std::vector<std::string>{"C:\\", "C:\\", "C:\\DATA\\"}));
    int boxes = 0;
    for (const std::string& line : s.traceMatching("Error #5/")) {
        // Only message-box lines with the right caption are counted, since the trace may hold the
        // same error text in other lines.
        boxes +=
            line.starts_with("msgbox") && line.find("Vellory v3.0 - Write") != std::string::npos;
    }
    EXPECT_EQ(boxes, 3);
}

} // namespace
} // namespace vellory
