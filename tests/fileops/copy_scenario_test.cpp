// COPY on the headless host: the checks after OK, the run with its meter, backups and room
// checks, the move, and faults of the disk, each checked on the files afterwards.
#include "filedeck3/exports.h"
#include "fileops_fixture.h"
#include "frame/dialog.h"
#include "kernel/dosfs/faults.h"
#include "platform/trace.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace filedeck {
namespace {

using platform::Scenario;
using namespace filedeck::testing;

constexpr std::uint64_t PLENTY = 1ull << 40;

std::string q(std::string_view text) {
    return platform::traceQuote(text);
}

class Copy : public ::testing::Test {
  protected:
    // Starts COPY on C:\ with the drive reporting `freeBytes`; both panes show C:\.
    void start(std::uint64_t freeBytes = PLENTY, const char* folder = "C:\\") {
        freeBytes_ = freeBytes;
        folder_ = folder;
        ASSERT_TRUE(s.start([this] {
            platform::dosfs::injectFreeSpace('C', freeBytes_);
            return static_cast<int>(COPY(folder_, 1024, 100));
        })) << s.startError();
        ASSERT_NE(dialog(), nullptr);
    }
    HWND dialog() const { return FindWindow(DIALOG_CLASS, "Copy/Move File(s)"); }
    HWND source() const { return GetDlgItem(dialog(), 1003); }
    HWND destination() const { return GetDlgItem(dialog(), 1009); }
    std::string text(int id) const { return s.windowText(GetDlgItem(dialog(), id)); }

    void doubleClickLine(HWND list, std::string_view line) {
        const int i = lineOf(list, line);
        ASSERT_GE(i, 0) << line;
        const POINT p = lineCentre(list, i);
        s.doubleClick(p.x, p.y);
        s.runFor(300);
    }
    void markSource(std::initializer_list<std::string_view> lines) {
        ASSERT_TRUE(ctrlClickLines(s, source(), lines));
    }
    void tickMove() {
        clickOn(s, GetDlgItem(dialog(), 1012));
        s.runFor(100);
    }
    // OK by Enter, then time for the meter and the notices.
    void ok() {
        s.key(VK_RETURN);
        s.runFor(60000);
    }
    // OK, and the run ends with the error report, which is dismissed; faults are cleared.
    void okUntilTheErrorReport() {
        s.key(VK_RETURN);
        s.runFor(3000);
        ASSERT_FALSE(s.ended());
        answer(s, 'O');
        ASSERT_TRUE(s.ended());
        platform::dosfs::clearFaults();
    }
    // The percentages the meter showed, each once as it changed.
    std::vector<int> meterPercentages() const {
        std::vector<int> shown;
        for (const std::string& line : s.traceMatching("%\" at ")) {
            const auto open = line.find('"');
            const int p = std::stoi(line.substr(open + 1));
            if (shown.empty() || shown.back() != p) {
                shown.push_back(p);
            }
        }
        return shown;
    }
    fs::path c() const { return s.folder(); }
    bool noPartFiles(const fs::path& folder) const {
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (e.path().filename().string().rfind("~COPY", 0) == 0) {
                return false;
            }
        }
        return true;
    }

    Scenario s;
    std::uint64_t freeBytes_ = PLENTY;
    const char* folder_ = "C:\\";
};

TEST_F(Copy, TheDialogShowsBothPanesWithTheirLines) {
    makeFile(c() / "DST" / "x", "");
    makeFile(c() / "web.idx", std::string(484, 'w'));
    start(2000000);
    EXPECT_EQ(text(1002), "c:\\");
    EXPECT_EQ(text(1008), "c:\\");
    const std::string webLine = "web.idx" + std::string(17, ' ') + " " + "      484";
    EXPECT_NE(lineOf(source(), webLine), -1);
    EXPECT_NE(lineOf(destination(), "DST" + std::string(21, ' ') + " " + "    <Dir>"), -1);
    EXPECT_EQ(text(1013), "Marked: 0K [0 bytes]");
    EXPECT_EQ(text(1014), "Free: 1953K [2000000 bytes]");
    markSource({"web.idx", "DST"});
    EXPECT_EQ(text(1013), "Marked: 1K [1508 bytes]");
}

TEST_F(Copy, NothingMarkedSaysSo) {
    makeFile(c() / "SUB" / "a.txt", "a");
    start(PLENTY, "C:\\SUB\\");
    markSource({".."});
    ok();
    ASSERT_FALSE(s.ended());
    answer(s, 'O');
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), q("NO files marked!") + " caption " + q("Copy/Move File(s)")));
}

TEST_F(Copy, TheSameFolderOnBothSidesIsRefused) {
    makeFile(c() / "a.txt", "a");
    start();
    markSource({"a.txt"});
    ok();
    answer(s, 'O');
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), q("Source/Destination are the same!")));
    EXPECT_EQ(fileBytes(c() / "a.txt"), "a");
}

class CopyIntoDst : public Copy {
  protected:
    // Panes: source C:\, destination C:\DST\.
    void startIntoDst(std::uint64_t freeBytes = PLENTY) {
        fs::create_directories(c() / "DST");
        start(freeBytes);
        doubleClickLine(destination(), "DST");
        ASSERT_EQ(text(1008), "c:\\dst\\");
    }
};

TEST_F(CopyIntoDst, AbortAtTooLittleRoomCopiesNothing) {
    makeFile(c() / "big.txt", std::string(2000, 'b'));
    startIntoDst(1000);
    markSource({"big.txt"});
    ok();
    answer(s, 'A');
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), q("More bytes marked than space available!") +
                                         " caption \"Copy/Move File(s)\" style 34 answer 3"));
    EXPECT_FALSE(fs::exists(c() / "DST" / "big.txt"));
}

TEST_F(CopyIntoDst, RetryReopensOnTheSameFoldersWithNothingMarked) {
    makeFile(c() / "big.txt", std::string(2000, 'b'));
    startIntoDst(1000);
    markSource({"big.txt"});
    tickMove();
    ok();
    answer(s, 'R');
    ASSERT_FALSE(s.ended());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(text(1002), "c:\\");
    EXPECT_EQ(text(1008), "c:\\dst\\");
    EXPECT_EQ(SendMessage(source(), LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(GetDlgItem(dialog(), 1012), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(text(1013), "Marked: 0K [0 bytes]");
    s.key(VK_ESCAPE);
    s.runFor(500);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(fileBytes(c() / "big.txt"), std::string(2000, 'b'));
}

TEST_F(CopyIntoDst, IgnoreRunsAndEndsAtTheFileThatDoesNotFit) {
    makeFile(c() / "big.txt", std::string(2000, 'b'));
    startIntoDst(1000);
    markSource({"big.txt"});
    tickMove();
    ok();
    answer(s, 'I');
    ASSERT_TRUE(s.ended());
    EXPECT_FALSE(s.traceMatching(q("NOT enough room to copy big.txt!")).empty());
    EXPECT_TRUE(s.traceMatching(q("All Done!")).empty());
    EXPECT_FALSE(fs::exists(c() / "DST" / "big.txt"));
    EXPECT_EQ(fileBytes(c() / "big.txt"), std::string(2000, 'b')); // the move deleted nothing
}

struct MeterCase {
    const char* name;
    std::size_t bytes;
    std::vector<int> percentages;
};

void PrintTo(const MeterCase& c, std::ostream* os) {
    *os << c.name;
}

const MeterCase meterCases[] = {
    {"OneBlock", 32000, {0, 100}},
    {"TwoBlocksAndAByte", 64001, {0, 49, 99, 100}},
    {"Empty", 0, {0, 100}},
};

class CopyMeter : public CopyIntoDst, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(CopyMeter, MovesOncePerBlockAndTheBytesArrive) {
    const std::string bytes = patternBytes(GetParam().bytes);
    makeFile(c() / "data.bin", bytes);
    makeFile(c() / "mark.txt", "m"); // so that an empty file is not the only one marked
    startIntoDst();
    markSource({"data.bin", "mark.txt"});
    s.clearTrace();
    ok();
    ASSERT_TRUE(s.ended());
    std::vector<int> percentages = meterPercentages();
    // The second file's meter follows the first's.
    ASSERT_GE(percentages.size(), GetParam().percentages.size());
    percentages.resize(GetParam().percentages.size());
    EXPECT_EQ(percentages, GetParam().percentages);
    EXPECT_TRUE(fileBytes(c() / "DST" / "data.bin") == bytes);
    EXPECT_EQ(fileBytes(c() / "DST" / "mark.txt"), "m");
    EXPECT_FALSE(s.traceMatching(q("All Done!")).empty());
    EXPECT_TRUE(noPartFiles(c()));
}

INSTANTIATE_TEST_SUITE_P(Files, CopyMeter, ::testing::ValuesIn(meterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyIntoDst, AnExistingFolderIsMergedAndItsFilesBackedUpInside) {
    makeFile(c() / "DOCS" / "readme.txt", "new readme");
    makeFile(c() / "DOCS" / "notes", "new notes");
    makeFile(c() / "DOCS" / "fresh.txt", "fresh");
    makeFile(c() / "DST" / "DOCS" / "readme.txt", "old readme");
    makeFile(c() / "DST" / "DOCS" / "readme.bak", "older readme");
    makeFile(c() / "DST" / "DOCS" / "notes", "old notes");
    startIntoDst();
    markSource({"DOCS"});
    s.key(VK_RETURN);
    s.runFor(3000);
    answer(s, 'Y'); // notes
    answer(s, 'Y'); // readme.txt
    s.runFor(5000);
    ASSERT_TRUE(s.ended());
    const fs::path docs = c() / "DST" / "DOCS";
    EXPECT_EQ(fileBytes(docs / "readme.txt"), "new readme");
    EXPECT_EQ(fileBytes(docs / "readme.bak"), "old readme");
    EXPECT_EQ(fileBytes(docs / "notes"), "new notes");
    EXPECT_EQ(fileBytes(docs / "notes.bak"), "old notes");
    EXPECT_EQ(fileBytes(docs / "fresh.txt"), "fresh");
    EXPECT_EQ(boxes(s).size(), 2u);
    EXPECT_TRUE(anyLineHas(boxes(s), q("File already exists! Back it up?") + " caption " +
                                         q("Copy/Move File(s)") + " style 35"));
    EXPECT_TRUE(s.traceMatching("Creating...").empty()); // the folder was there
}

// No overwrites the old file: the complete copy takes its place in one step, so that when
// the name is taken again at that moment (another program made it anew) the old file is not
// gone with no copy in its place.
class CopyOverwrite : public CopyIntoDst, public ::testing::WithParamInterface<bool> {};

TEST_P(CopyOverwrite, NoPutsTheCopyInPlaceOfTheOldFile) {
    makeFile(c() / "a.txt", "new");
    makeFile(c() / "DST" / "a.txt", "old");
    startIntoDst();
    markSource({"a.txt"});
    s.key(VK_RETURN);
    s.runFor(1000);
    if (GetParam()) {
        platform::dosfs::injectFault(platform::dosfs::HostCall::LinkByDescriptor, EEXIST, 2);
    }
    answer(s, 'N');
    s.runFor(5000);
    ASSERT_TRUE(s.ended());
    platform::dosfs::clearFaults();
    EXPECT_EQ(fileBytes(c() / "DST" / "a.txt"), "new");
    EXPECT_FALSE(fs::exists(c() / "DST" / "a.bak"));
    EXPECT_EQ(fileBytes(c() / "a.txt"), "new");
}

INSTANTIATE_TEST_SUITE_P(Ways, CopyOverwrite, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "NameTakenAgain" : "Plainly");
});

// A host that keeps no file without a name: the copy goes through a part file beside the
// destination, which takes the name at the end and leaves nothing behind.
// A file that is its own backup name (notes.bak) cannot be kept under it: Yes ends the run
// with the error report and the old file stays, where it was deleted as "the older backup".
TEST_F(CopyIntoDst, YesOntoAFileThatIsItsOwnBackupNameKeepsIt) {
    makeFile(c() / "notes.bak", "new");
    makeFile(c() / "DST" / "notes.bak", "old notes");
    startIntoDst();
    markSource({"notes.bak"});
    tickMove();
    s.key(VK_RETURN);
    s.runFor(1000);
    answer(s, 'Y');
    s.runFor(3000);
    ASSERT_FALSE(s.ended());
    answer(s, 'O');
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), "\"Error #80\\x0D\\x0AFile exists\""));
    EXPECT_EQ(fileBytes(c() / "DST" / "notes.bak"), "old notes");
    EXPECT_EQ(fileBytes(c() / "notes.bak"), "new");
}

// A later file's backup takes the name of a file this run has just copied (report.bak, then
// report.txt over an old one with Yes): that copy is gone from the destination, so its source
// stays where a move would have deleted it.
TEST_F(CopyIntoDst, AMoveKeepsASourceWhoseCopyALaterBackupReplaced) {
    makeFile(c() / "report.bak", "the user's bak");
    makeFile(c() / "report.txt", "new report");
    makeFile(c() / "DST" / "report.txt", "old report");
    startIntoDst();
    markSource({"report.bak", "report.txt"});
    tickMove();
    s.key(VK_RETURN);
    s.runFor(1000);
    answer(s, 'Y');
    s.runFor(5000);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(fileBytes(c() / "DST" / "report.txt"), "new report");
    EXPECT_EQ(fileBytes(c() / "DST" / "report.bak"), "old report");
    EXPECT_FALSE(fs::exists(c() / "report.txt"));
    EXPECT_EQ(fileBytes(c() / "report.bak"), "the user's bak");
}

TEST_F(CopyIntoDst, WithoutUnnamedFilesACopyGoesThroughAPartFile) {
    const std::string bytes = patternBytes(64001);
    makeFile(c() / "a.txt", bytes);
    makeFile(c() / "b.txt", "b");
    makeFile(c() / "DST" / "a.txt", "old");
    startIntoDst();
    platform::dosfs::injectFault(platform::dosfs::HostCall::Unnamed, EOPNOTSUPP, 1000);
    markSource({"a.txt", "b.txt"});
    s.key(VK_RETURN);
    s.runFor(1000);
    answer(s, 'N');
    s.runFor(5000);
    ASSERT_TRUE(s.ended());
    platform::dosfs::clearFaults();
    EXPECT_TRUE(fileBytes(c() / "DST" / "a.txt") == bytes);
    EXPECT_EQ(fileBytes(c() / "DST" / "b.txt"), "b");
    EXPECT_TRUE(noPartFiles(c()));
}

TEST_F(CopyIntoDst, AMoveCreatesFoldersCopiesAndDeletesTheSources) {
    makeFile(c() / "TREE" / "one.txt", "1");
    makeFile(c() / "TREE" / "IN" / "two.txt", patternBytes(70000));
    startIntoDst();
    markSource({"TREE"});
    tickMove();
    ok();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(fileBytes(c() / "DST" / "TREE" / "one.txt"), "1");
    EXPECT_TRUE(fileBytes(c() / "DST" / "TREE" / "IN" / "two.txt") == patternBytes(70000));
    EXPECT_FALSE(fs::exists(c() / "TREE"));
    EXPECT_FALSE(s.traceMatching(q("Creating...C:\\DST\\TREE!")).empty());
    EXPECT_FALSE(s.traceMatching(q("Deleting...C:\\TREE!")).empty());
    EXPECT_FALSE(s.traceMatching(q("All Done!")).empty());
}

// The copies must be on the disk before their sources go: a destination disk that cannot
// take them there ends the run with the error report before anything is deleted.
TEST_F(CopyIntoDst, AMoveWhoseCopiesCannotReachTheDiskDeletesNothing) {
    makeFile(c() / "TREE" / "one.txt", "1");
    startIntoDst();
    markSource({"TREE"});
    tickMove();
    platform::dosfs::injectFault(platform::dosfs::HostCall::Flush, EIO, 100);
    okUntilTheErrorReport();
    EXPECT_TRUE(anyLineHas(boxes(s), "\"Error #"));
    EXPECT_EQ(fileBytes(c() / "TREE" / "one.txt"), "1");
    EXPECT_EQ(fileBytes(c() / "DST" / "TREE" / "one.txt"), "1");
    EXPECT_TRUE(s.traceMatching("Deleting...").empty());
}

TEST_F(CopyIntoDst, AMoveCopiesThroughALinkButDeletesOnlyTheLink) {
    makeFile(c() / "TARGET" / "keep.txt", "kept");
    makeFile(c() / "TREE" / "a.txt", "a");
    fs::create_directory_symlink("../TARGET", c() / "TREE" / "LINK");
    startIntoDst();
    markSource({"TREE"});
    tickMove();
    ok();
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(boxes(s).empty());
    EXPECT_EQ(fileBytes(c() / "DST" / "TREE" / "LINK" / "keep.txt"), "kept");
    EXPECT_EQ(fileBytes(c() / "DST" / "TREE" / "a.txt"), "a");
    EXPECT_FALSE(fs::exists(c() / "TREE"));
    EXPECT_EQ(fileBytes(c() / "TARGET" / "keep.txt"), "kept");
}

TEST_F(CopyIntoDst, ACopyKeepsTheLongNameOfItsSource) {
    makeFile(c() / "Annual Report 1997.txt", "report");
    makeFile(c() / "Old Letters" / "To Anna.txt", "letter");
    startIntoDst();
    markSource({"annual report 1997.txt", "OLD LETTERS"});
    ok();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(fileBytes(c() / "DST" / "Annual Report 1997.txt"), "report");
    EXPECT_EQ(fileBytes(c() / "DST" / "Old Letters" / "To Anna.txt"), "letter");
}

TEST_F(CopyIntoDst, CancelAtTheBackupQuestionKeepsTheSourceAndTheFolderRemovalFails) {
    makeFile(c() / "TREE" / "keep.txt", "source");
    makeFile(c() / "TREE" / "go.txt", "go");
    makeFile(c() / "DST" / "TREE" / "keep.txt", "existing");
    startIntoDst();
    markSource({"TREE"});
    tickMove();
    s.key(VK_RETURN);
    s.runFor(3000);
    answer(s, 'C'); // keep.txt is not copied
    s.runFor(5000);
    ASSERT_FALSE(s.ended());
    answer(s, 'O'); // the error report of the folder that still holds keep.txt
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), "\"Error #"));
    EXPECT_EQ(fileBytes(c() / "TREE" / "keep.txt"), "source");
    EXPECT_EQ(fileBytes(c() / "DST" / "TREE" / "keep.txt"), "existing");
    EXPECT_EQ(fileBytes(c() / "DST" / "TREE" / "go.txt"), "go");
    EXPECT_FALSE(fs::exists(c() / "TREE" / "go.txt"));
}

TEST_F(CopyIntoDst, ALongPathShowsInTheMeterShortened) {
    const std::string deep = "DST/FOLDER01/FOLDER02/FOLDER03/FOLDER04";
    fs::create_directories(c() / deep);
    makeFile(c() / "short.txt", "s");
    start();
    for (const char* step : {"DST", "FOLDER01", "FOLDER02", "FOLDER03", "FOLDER04"}) {
        doubleClickLine(destination(), step);
    }
    markSource({"short.txt"});
    ok();
    ASSERT_TRUE(s.ended());
    // C:\DST\FOLDER01\FOLDER02\FOLDER03\FOLDER04\SHORT.TXT has 50 characters.
    EXPECT_FALSE(s.traceMatching(q("From: C:\\SHORT.TXT")).empty());
    EXPECT_FALSE(s.traceMatching(q("To: C:\\...FOLDER02\\FOLDER03\\FOLDER04\\SHORT.TXT")).empty());
    EXPECT_EQ(fileBytes(c() / deep / "short.txt"), "s");
}

struct DiskFault {
    const char* name;
    platform::dosfs::HostCall call;
    int hostError;
};

void PrintTo(const DiskFault& f, std::ostream* os) {
    *os << f.name;
}

const DiskFault diskFaults[] = {
    {"FullDestination", platform::dosfs::HostCall::Write, ENOSPC},
    {"UnreadableSource", platform::dosfs::HostCall::Read, EIO},
};

class CopyFault : public CopyIntoDst, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(CopyFault, EndsWithTheErrorReportAndAMoveLosesNothing) {
    const std::string bytes = patternBytes(100000);
    makeFile(c() / "data.bin", bytes);
    makeFile(c() / "DST" / "data.bin", "the old copy");
    startIntoDst();
    markSource({"data.bin"});
    tickMove();
    s.key(VK_RETURN);
    s.runFor(1000);
    platform::dosfs::injectFault(GetParam().call, GetParam().hostError, 1000);
    answer(s, 'N'); // overwrite the old copy
    s.runFor(3000);
    ASSERT_FALSE(s.ended());
    answer(s, 'O');
    ASSERT_TRUE(s.ended());
    platform::dosfs::clearFaults();
    EXPECT_TRUE(anyLineHas(boxes(s), "\"Error #"));
    EXPECT_TRUE(fileBytes(c() / "data.bin") == bytes);
    EXPECT_EQ(fileBytes(c() / "DST" / "data.bin"), "the old copy");
    EXPECT_TRUE(noPartFiles(c()));
    EXPECT_TRUE(s.traceMatching(q("All Done!")).empty());
    EXPECT_EQ(FindWindow(PLAIN_CLASS, nullptr), nullptr); // no meter left standing
}

// A new file that one block holds is made under its name at once: when its copy fails, it
// goes again, and so does nothing of the source.
TEST_P(CopyFault, ANewFileOfOneBlockLeavesNothingUnderItsName) {
    const std::string bytes = patternBytes(32000);
    makeFile(c() / "data.bin", bytes);
    makeFile(c() / "DST" / "other.txt", "other");
    startIntoDst();
    markSource({"data.bin"});
    tickMove();
    platform::dosfs::injectFault(GetParam().call, GetParam().hostError, 1000);
    okUntilTheErrorReport();
    EXPECT_TRUE(anyLineHas(boxes(s), "\"Error #"));
    EXPECT_TRUE(fileBytes(c() / "data.bin") == bytes);
    EXPECT_FALSE(fs::exists(c() / "DST" / "data.bin"));
    EXPECT_EQ(fileBytes(c() / "DST" / "other.txt"), "other");
    EXPECT_TRUE(noPartFiles(c()));
    EXPECT_TRUE(s.traceMatching(q("All Done!")).empty());
    EXPECT_EQ(FindWindow(PLAIN_CLASS, nullptr), nullptr);
}

// A host file named like a DOS device is reached by its alias, and no copy goes to a device:
// the copy takes the alias for its name, and the move deletes the source once it is copied.
TEST_F(CopyIntoDst, AFileNamedLikeADeviceIsNotCopiedToIt) {
    makeFile(c() / "nul.txt", "kept");
    startIntoDst();
    markSource({"nul.txt"});
    tickMove();
    ok();
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(boxes(s).empty());
    EXPECT_EQ(fileBytes(c() / "DST" / "nul~1.txt"), "kept");
    EXPECT_FALSE(fs::exists(c() / "DST" / "nul.txt"));
    EXPECT_FALSE(fs::exists(c() / "nul.txt"));
    EXPECT_FALSE(s.traceMatching(q("All Done!")).empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, CopyFault, ::testing::ValuesIn(diskFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The existence test before a copy finds no hidden file, so nobody is asked about one: DOS
// creates no file over it, and neither may the copy, whichever way it writes.
class CopyOntoHidden : public CopyIntoDst, public ::testing::WithParamInterface<bool> {};

TEST_P(CopyOntoHidden, EndsWithTheErrorReportAndKeepsTheHiddenFile) {
    makeFile(c() / ".cfg", "new settings");
    makeFile(c() / "DST" / ".cfg", "the user's settings");
    startIntoDst();
    if (!GetParam()) {
        platform::dosfs::injectFault(platform::dosfs::HostCall::Unnamed, EOPNOTSUPP, 1000);
    }
    markSource({".cfg"});
    tickMove();
    okUntilTheErrorReport();
    EXPECT_TRUE(anyLineHas(boxes(s), q("Error #5\r\nAccess denied")));
    EXPECT_EQ(fileBytes(c() / "DST" / ".cfg"), "the user's settings");
    EXPECT_EQ(fileBytes(c() / ".cfg"), "new settings");
    EXPECT_TRUE(noPartFiles(c()));
}

INSTANTIATE_TEST_SUITE_P(Ways, CopyOntoHidden, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "UnnamedFile" : "PartFile");
});

TEST_F(Copy, CancelBeepsAndCopiesNothing) {
    makeFile(c() / "a.txt", "a");
    start();
    markSource({"a.txt"});
    s.clearTrace();
    s.key(VK_ESCAPE);
    s.runFor(500);
    ASSERT_TRUE(s.ended());
    EXPECT_FALSE(s.traceMatching("beep 0").empty());
    EXPECT_TRUE(boxes(s).empty());
}

} // namespace
} // namespace filedeck
