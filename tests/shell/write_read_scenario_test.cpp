// Write and Read through the real program on the headless host: the selector they open,
// their questions and messages, the files on the disk afterwards, and a failing disk.
#include "desktop_process.h"
#include "kernel/dosfs/faults.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace vellory {
namespace {

namespace fs = std::filesystem;
using testing::ShellTest;

// The caption names the kind of the active index, so finding the selector by one of these also
// shows which index Write or Read is working on.
constexpr const char* kWriteWeb = "Write [Web Sites]";
constexpr const char* kReadWeb = "Read [Web Sites]";
constexpr const char* kReadEmail = "Read [E-Mail Addresses]";
// Child ids inside the selector, for findChild: the field that takes a typed name and the list of
// files.
constexpr int kNameField = 1006;
constexpr int kList = 1002;

// The same name gives the same record text, so a test can rebuild an expected entry, such as
// item("disk1"), and compare text() instead of keeping the one it wrote to the disk.
IndexEntry item(const std::string& name) {
    IndexEntry entry;
    entry.setField(Field::Name, name);
    entry.setField(Field::Address, "http://" + name + ".example/");
    return entry;
}

// Numbering starts at 1 while the store counts from 0: items("site", 3) is site1, site2, site3,
// and entry 0 is site1. With n = 0 the list is empty, which is how a test gets an index without
// data.
std::vector<IndexEntry> items(const std::string& stem, int n) {
    std::vector<IndexEntry> out;
    for (int i = 1; i <= n; ++i) {
        out.push_back(item(stem + std::to_string(i)));
    }
    return out;
}

// The bytes of an index file of these records.
std::string fileOf(const std::vector<IndexEntry>& entries) {
    std::string bytes;
    for (const IndexEntry& e : entries) {
        // A record is 240 bytes and the line end two more, so record i begins at byte 242 * i of
        // the file.
        bytes += std::string(e.text()) + "\r\n";
    }
    return bytes;
}

void writeHost(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps CR LF as given. The stream is a temporary, closed at the end of this
    // statement, so the bytes are on the disk before the test goes on. A file of that name is
    // replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The host names in a folder, as they stand.
std::vector<std::string> hostNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with fixed lists. The order is by bytes: capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

// Files are put on drive C: after the start-up, which would offer to load a web.idx.
class WriteRead : public ShellTest {
  protected:
    // The web index holds `n` items; modified or not.
    void startWith(int n, bool modified, IndexKind active = IndexKind::WebSites) {
        // The callback fills the store as part of the start. The items go to the web index
        // whatever `active` says; `active` only decides which index Write and Read then act on.
        start([n, modified, active] {
            IndexStore& store = indexStore();
            store.replaceAll(items("site", n), modified, IndexKind::WebSites);
            store.setActive(active);
        });
    }

    // Null when no such dialog is open, which tests also use to show that a selector did not come
    // up or has closed.
    HWND selector(const char* caption) const { return window(caption); }

    // Types a name into the selector's name field (scheme 1) and confirms it.
    void typeName(const char* caption, const std::string& name) {
        HWND dialog = selector(caption);
        ASSERT_NE(dialog, nullptr) << caption;
        // The click gives the field the focus; Home, Shift+End and Delete then empty it. Without
        // that the typed name would be mixed into the name the field already holds.
        scenario.clickWindow(scenario.findChild(dialog, kNameField));
        scenario.key(VK_HOME);
        scenario.key(VK_END, platform::ModShift);
        scenario.key(VK_DELETE);
        scenario.type(name);
        scenario.key(VK_RETURN);
    }

    // Picks a line of the selector's list by its text and confirms it.
    void pickLine(const char* caption, const std::string& line) {
        HWND dialog = selector(caption);
        ASSERT_NE(dialog, nullptr) << caption;
        HWND list = scenario.findChild(dialog, kList);
        // A start of -1 searches the whole list from its first line. The result is the line's
        // index, or a negative value when no line matches, which the check below catches before a
        // point is worked out from it.
        const auto index = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(line.c_str()));
        ASSERT_GE(index, 0) << line;
        const POINT p = listLinePoint(list, static_cast<int>(index), 20);
        scenario.click(p.x, p.y);
        scenario.key(VK_RETURN);
    }

    // Answers the open question by its letter: "y" or "n", or "\x1b" for Cancel.
    void answer(const char* key) { scenario.type(key); }

    // Looks through the trace gathered so far, so a message once seen keeps counting. A test with
    // two rounds has to call clearTrace() between them.
    bool said(const std::string& text) const { return !lines(text).empty(); }

    fs::path c() const { return scenario.folder(); }
};

// One name typed into the Write selector and what must come of it. `name` becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct NameCase {
    const char* name;
    const char* typed;
    const char* written; // host name of the file written
    const char* shown;   // as the messages name it
};

// GoogleTest finds this by its argument type and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteNames : public WriteRead, public ::testing::WithParamInterface<NameCase> {};

TEST_P(WriteNames, GiveTheFileTheExtensionIdxAndReadItBack) {
    // The index is marked modified, so Write goes straight to the selector; an unmodified one
    // would first bring the "Save anyways?" question.
    startWith(12, true);
    command(2);
    typeName(kWriteWeb, GetParam().typed);
    const std::string shown = GetParam().shown;
    EXPECT_TRUE(said("\"Writing ... " + shown + "\"")) << shown;
    // Write ends by reading its own file back. The "contains" message below therefore tells what
    // was found on the disk, and the count checked afterwards is that of the index after this
    // reading.
    EXPECT_TRUE(said("Reading/Verifying ... " + shown));
    EXPECT_TRUE(said("\"" + shown + " contains 12 items!\""));
    EXPECT_EQ(desktop::readAll(c() / GetParam().written), fileOf(items("site", 12)));
    // The store keeps the path with the name as it is on the host, in small letters, while the
    // messages show the name in capitals.
    EXPECT_EQ(indexStore().filePath(IndexKind::WebSites), std::string("C:\\") + GetParam().written);
    EXPECT_FALSE(indexStore().modified(IndexKind::WebSites));
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 12);
    // The new content must not leave a temporary file behind once it has its final name.
    for (const std::string& name : hostNames(c())) {
        EXPECT_EQ(name.find(".TMP"), std::string::npos) << name;
    }
}

// The extension typed is dropped from the first dot on, and idx is put in its place: "my.web.list"
// is cut to "my" and becomes my.idx, shown as MY.IDX. A name without a dot simply gets idx added.
INSTANTIATE_TEST_SUITE_P(
    Names, WriteNames,
    ::testing::Values(NameCase{"TxtBecomesIdx", "web.txt", "web.idx", "WEB.IDX"},
                      NameCase{"CutAtTheFirstDot", "my.web.list", "my.idx", "MY.IDX"},
                      NameCase{"NoDotGetsIdx", "notes", "notes.idx", "NOTES.IDX"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteRead, YesAtTheBackupQuestionKeepsTheOldFileAsBakAndReplacesAnOlderBak) {
    startWith(5, true);
    // Three stems with three different counts (old 2, older 1, site 5), so the content of a file
    // tells which generation it holds after the backup has been made.
    writeHost(c() / "web.idx", fileOf(items("old", 2)));
    writeHost(c() / "web.bak", fileOf(items("older", 1)));
    command(2);
    typeName(kWriteWeb, "web.idx");
    // A box is traced as "msgbox:" together with its answer, so the line appears only after the
    // box has closed.
    ASSERT_FALSE(said("msgbox:")) << "the question is still open";
    answer("y");
    EXPECT_TRUE(said("\"WEB.IDX already exists! Back it up?\""));
    // 6 is IDYES.
    EXPECT_TRUE(said("answer 6"));
    EXPECT_EQ(desktop::readAll(c() / "web.bak"), fileOf(items("old", 2)));
    EXPECT_EQ(desktop::readAll(c() / "web.idx"), fileOf(items("site", 5)));
    EXPECT_TRUE(said("\"WEB.IDX contains 5 items!\""));
    // The complete list of the folder: the older backup has been replaced, not kept under a
    // further name, and nothing temporary remains. ding.wav is there from the start.
    EXPECT_EQ(hostNames(c()), (std::vector<std::string>{"ding.wav", "web.bak", "web.idx"}));
}

// A host that keeps no file without a name: the index goes through a file beside it, which
// takes its place and leaves nothing behind.
TEST_F(WriteRead, WithoutUnnamedFilesTheIndexIsWrittenThroughAFileBesideIt) {
    startWith(5, true);
    writeHost(c() / "web.idx", fileOf(items("old", 2)));
    command(2);
    typeName(kWriteWeb, "web.idx");
    // Set while the backup question is open, so that the selector has finished its own work on the
    // folder and only the writing meets the fault. It is cleared before the test reads the files
    // itself.
    platform::dosfs::injectFault(platform::dosfs::HostCall::Unnamed, EOPNOTSUPP, 100);
    answer("y");
    platform::dosfs::clearFaults();
    EXPECT_EQ(desktop::readAll(c() / "web.bak"), fileOf(items("old", 2)));
    EXPECT_EQ(desktop::readAll(c() / "web.idx"), fileOf(items("site", 5)));
    EXPECT_TRUE(said("\"WEB.IDX contains 5 items!\""));
    EXPECT_EQ(hostNames(c()), (std::vector<std::string>{"ding.wav", "web.bak", "web.idx"}));
}

// Every byte a record can hold (all but the line end), fields full to their last place, a
// CR as the record's last byte, a NUL, quotes and "|": Write and a later Read give back
// exactly the records written.
TEST_F(WriteRead, EveryByteARecordHoldsComesBackFromWriteAndRead) {
    std::vector<IndexEntry> odd;
    std::string all;
    // All byte values but the line feed, 255 of them, in rising order.
    for (int b = 0; b < 256; ++b) {
        if (b != '\n') {
            all += static_cast<char>(b);
        }
    }
    // 255 bytes make two records. The first takes 240; the second gets the remaining 15 and is
    // filled with "|" to 240, since a record has a fixed length. The last place of both then
    // becomes a CR, right before the CR LF that ends the record in the file.
    for (std::size_t at = 0; at < all.size(); at += 240) {
        std::string record = all.substr(at, 240);
        record.resize(240, '|');
        record.back() = '\r';
        odd.push_back(*IndexEntry::fromRecord(record));
    }
    IndexEntry full;
    // 60 + 60 + 120 bytes fill the 240 of a record exactly, so no padding stands between the
    // fields. A reader that trimmed or ended a field one place early would show here.
    full.setField(Field::Name, std::string(60, '"'));
    full.setField(Field::Address, std::string(60, '\''));
    full.setField(Field::What, std::string(119, '\xE9') + "\xFF");
    odd.push_back(full);
    start([odd] { indexStore().replaceAll(odd, true, IndexKind::WebSites); });
    command(2);
    typeName(kWriteWeb, "odd");
    EXPECT_TRUE(said("\"ODD.IDX contains 3 items!\""));
    EXPECT_EQ(desktop::readAll(c() / "odd.idx"), fileOf(odd));
    // Write has cleared the modified mark, so Read opens its selector at once, without a save
    // first.
    command(1);
    pickLine(kReadWeb, "odd.idx");
    // Stops the test on a wrong count, since the loop below asks for entries 0 to 2.
    ASSERT_EQ(indexStore().count(IndexKind::WebSites), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(indexStore().entry(i, IndexKind::WebSites).text(), odd[i].text()) << i;
    }
}

TEST_F(WriteRead, APickedLongNamedIndexIsWrittenUnderItsOwnName) {
    startWith(4, true);
    writeHost(c() / "My Web Sites.idx", fileOf(items("old", 2)));
    writeHost(c() / "aaa.idx", ""); // the first line, so that picking the other one is a change
    command(2);
    pickLine(kWriteWeb, "my web sites.idx");
    answer("y");
    EXPECT_TRUE(said("\"MY WEB SITES.IDX already exists! Back it up?\""));
    EXPECT_EQ(desktop::readAll(c() / "My Web Sites.idx"), fileOf(items("site", 4)));
    EXPECT_EQ(indexStore().filePath(IndexKind::WebSites), "C:\\my web sites.idx");
    EXPECT_TRUE(said("\"MY WEB SITES.IDX contains 4 items!\""));
    // In byte order the capital M comes first, then aaa.idx and ding.wav. The backup comes last,
    // so it can be checked by its position without spelling out its name.
    const auto names = hostNames(c());
    ASSERT_EQ(names.size(), 4u); // My Web Sites.idx, aaa.idx, ding.wav and the backup
    EXPECT_EQ(desktop::readAll(c() / names[3]), fileOf(items("old", 2))) << names[3];
}

TEST_F(WriteRead, NoAtTheBackupQuestionOverwritesWithoutABackup) {
    startWith(3, true);
    writeHost(c() / "web.idx", fileOf(items("old", 2)));
    command(2);
    // "web" becomes web.idx and so meets the file already there, which brings the backup question.
    typeName(kWriteWeb, "web");
    answer("n");
    EXPECT_EQ(desktop::readAll(c() / "web.idx"), fileOf(items("site", 3)));
    EXPECT_FALSE(fs::exists(c() / "web.bak"));
}

TEST_F(WriteRead, CancelAtTheBackupQuestionWritesNothingButKeepsTheNewPath) {
    startWith(3, true);
    writeHost(c() / "web.idx", fileOf(items("old", 2)));
    command(2);
    typeName(kWriteWeb, "web");
    scenario.key(VK_ESCAPE);
    // 2 is IDCANCEL.
    EXPECT_TRUE(said("answer 2"));
    EXPECT_EQ(desktop::readAll(c() / "web.idx"), fileOf(items("old", 2)));
    EXPECT_FALSE(said("Writing ... "));
    // The path is taken over when the selector is confirmed, before the backup question, so Cancel
    // does not undo it. The file and the modified mark change only with the writing itself, which
    // did not take place.
    EXPECT_EQ(indexStore().filePath(IndexKind::WebSites), "C:\\web.idx");
    EXPECT_EQ(indexStore().currentFile, "C:\\web.idx");
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
}

TEST_F(WriteRead, AnUnchangedIndexIsWrittenOnlyWhenTheUserSaysYes) {
    startWith(4, false);
    command(2);
    answer("n");
    EXPECT_TRUE(said("\"WEB.IDX has NOT been modified! Save anyways?\""));
    // No ends the Write before a selector opens; only Yes, in the second round, leads to one.
    EXPECT_EQ(selector(kWriteWeb), nullptr);
    command(2);
    answer("y");
    typeName(kWriteWeb, "kept");
    EXPECT_EQ(desktop::readAll(c() / "kept.idx"), fileOf(items("site", 4)));
}

TEST_F(WriteRead, DeletionMarkedItemsAreWrittenWithTheirMark) {
    start([] {
        auto entries = items("site", 3);
        // The second item, so its record begins at byte 242 of the file and the first record is
        // left unmarked.
        entries[1].markDeleted();
        indexStore().replaceAll(entries, true, IndexKind::WebSites);
    });
    command(2);
    typeName(kWriteWeb, "marked");
    const std::string bytes = desktop::readAll(c() / "marked.idx");
    // Three full records of 240 bytes and CR LF, 726 bytes: a marked item is not left out of the
    // file.
    ASSERT_EQ(bytes.size(), 3u * 242);
    // The mark is the record's first byte. The cast is needed because a plain char may be signed
    // and would then give 251 as -5.
    EXPECT_EQ(static_cast<unsigned char>(bytes[242]), 251);
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 3);
}

TEST_F(WriteRead, AnEmptyIndexOrNoChosenNameWritesNothing) {
    startWith(0, false);
    command(2);
    EXPECT_TRUE(said("\"Write - No WEB data in Memory!\""));
    EXPECT_EQ(selector(kWriteWeb), nullptr);
    // The second round must be judged by its own messages. The index is filled directly while the
    // program runs, which gives Write something to offer this time.
    scenario.clearTrace();
    indexStore().replaceAll(items("site", 2), true, IndexKind::WebSites);
    command(2);
    scenario.key(VK_ESCAPE);
    EXPECT_TRUE(said("\"Nothing marked or Write aborted!\""));
    EXPECT_EQ(hostNames(c()), (std::vector<std::string>{"ding.wav"}));
}

// One failing host call and what the user is told: `report` is the part of the error box's text
// that must appear, and `backup` is the answer given to the backup question before the call fails.
struct DiskFault {
    const char* name;
    platform::dosfs::HostCall call;
    int hostError;
    const char* report;
    bool backup;
};

void PrintTo(const DiskFault& f, std::ostream* os) {
    *os << f.name;
}

class WriteFaults : public WriteRead, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(WriteFaults, LeaveTheOldFileAsItWasAndNoTemporaryFile) {
    const std::string old = fileOf(items("old", 7));
    // Nine new items against seven old ones, so a file that was partly or wholly replaced cannot
    // be taken for the old one.
    startWith(9, true);
    writeHost(c() / "web.idx", old);
    // Not a valid index on purpose of the check: only its bytes matter, which must survive even
    // when the answer was to make a new backup.
    writeHost(c() / "web.bak", "previous backup");
    command(2);
    typeName(kWriteWeb, "web.idx");
    // The selector is already confirmed and the backup question is open, so the fault hits the
    // writing and not the choice of the file.
    platform::dosfs::injectFault(GetParam().call, GetParam().hostError, 100);
    answer(GetParam().backup ? "y" : "n");
    platform::dosfs::clearFaults();
    scenario.key(VK_RETURN); // the error box
    // The backup question has been answered too, so the error box is the last of the boxes.
    const auto boxes = answeredBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find(GetParam().report), std::string::npos) << boxes.back();
    EXPECT_NE(boxes.back().find("caption \"Vellory v3.0 - Write\""), std::string::npos);
    EXPECT_EQ(desktop::readAll(c() / "web.idx"), old);
    EXPECT_EQ(desktop::readAll(c() / "web.bak"), "previous backup");
    EXPECT_EQ(hostNames(c()), (std::vector<std::string>{"ding.wav", "web.bak", "web.idx"}));
    // The items stay in memory and stay marked as modified, so the user can write them again
    // elsewhere.
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 9);
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
    EXPECT_FALSE(said("contains"));
}

// Two places to fail, each with and without a backup. A failing Write strikes while the new
// content is being stored, a failing Rename when a file is to take its name. ENOSPC is told as
// error 39 and EACCES as error 5.
INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaults,
    ::testing::Values(
        DiskFault{"FullDisk", platform::dosfs::HostCall::Write, ENOSPC, "Error #39/", false},
        DiskFault{"FullDiskWithBackup", platform::dosfs::HostCall::Write, ENOSPC, "Error #39/",
                  true},
        DiskFault{"RefusedRename", platform::dosfs::HostCall::Rename, EACCES, "Error #5/", false},
        DiskFault{"RefusedRenameWithBackup", platform::dosfs::HostCall::Rename, EACCES, "Error #5/",
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteRead, ReadLoadsTheChosenFileIntoTheActiveIndex) {
    startWith(0, false);
    writeHost(c() / "web.idx", fileOf(items("disk", 3)));
    writeHost(c() / "web.bak", fileOf(items("bak", 1)));
    command(1);
    HWND dialog = selector(kReadWeb);
    ASSERT_NE(dialog, nullptr);
    HWND list = scenario.findChild(dialog, kList);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 1) << "the filter idx leaves web.bak out";
    // LB_GETTEXT is given no buffer size and copies the whole line with its ending NUL, so the
    // buffer must be longer than the names in the list.
    char line[40] = {};
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    EXPECT_STREQ(line, "web.idx");
    pickLine(kReadWeb, "web.idx");
    EXPECT_TRUE(said("\"WEB.IDX contains 3 items!\""));
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 3);
    EXPECT_EQ(indexStore().filePath(IndexKind::WebSites), "C:\\web.idx");
}

// A save-first Write that the user aborts leaves the items unsaved: the Read still offers
// its file, and loading it throws them away only after the unsaved-data question (Yes).
TEST_F(WriteRead, ReadAfterAnAbortedSaveFirstWriteIsStillRead) {
    startWith(5, true);
    writeHost(c() / "web.idx", fileOf(items("disk", 3)));
    // With unsaved items Read first runs a Write of its own, so the Write selector comes up before
    // the Read selector.
    command(1);
    EXPECT_TRUE(said("\"Data in memory! SAVING ... WEB sites\""));
    ASSERT_NE(selector(kWriteWeb), nullptr);
    scenario.key(VK_ESCAPE);
    EXPECT_TRUE(said("\"Nothing marked or Write aborted!\""));
    ASSERT_NE(selector(kReadWeb), nullptr);
    pickLine(kReadWeb, "web.idx");
    answer("y");
    // Style 36 is MB_YESNO (4) with MB_ICONQUESTION (32), and answer 6 is IDYES.
    EXPECT_TRUE(said("\"DATA modified in WEB INDEX & NOT saved! Are you sure?\" caption "
                     "\"Vellory v3.0 - Read\" style 36 answer 6"));
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 3);
    EXPECT_EQ(indexStore().entry(0, IndexKind::WebSites).text(), item("disk1").text());
}

// No keeps the unsaved items, whether the save was aborted or cancelled at its backup
// question; the Read ends without touching the index.
TEST_F(WriteRead, NoAtTheUnsavedDataQuestionKeepsTheItemsAReadWouldDiscard) {
    startWith(5, true);
    writeHost(c() / "web.idx", fileOf(items("disk", 3)));
    command(1);
    typeName(kWriteWeb, "web.idx");
    answer("\x1b"); // Cancel at "already exists! Back it up?"
    ASSERT_NE(selector(kReadWeb), nullptr);
    pickLine(kReadWeb, "web.idx");
    answer("n");
    // The same question as after an aborted save, here with answer 7, IDNO.
    EXPECT_TRUE(said("\"DATA modified in WEB INDEX & NOT saved! Are you sure?\" caption "
                     "\"Vellory v3.0 - Read\" style 36 answer 7"));
    ASSERT_EQ(indexStore().count(IndexKind::WebSites), 5);
    EXPECT_EQ(indexStore().entry(0, IndexKind::WebSites).text(), item("site1").text());
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
    // The message would come from a read-back as well as from a load, so its absence shows that
    // neither took place.
    EXPECT_FALSE(said("contains"));
    EXPECT_EQ(desktop::readAll(c() / "web.idx"), fileOf(items("disk", 3)));
}

// Writing the e-mail index to the web index's file reads it back into the e-mail index: the
// web index keeps its own items, unsaved ones too, instead of being replaced by what was
// written.
TEST_F(WriteRead, TheWrittenFileIsReadBackIntoTheIndexWritten) {
    start([] {
        IndexStore& store = indexStore();
        store.replaceAll(items("site", 5), true, IndexKind::WebSites);
        // The web index is tied to the very file that the e-mail index is about to be written to.
        // Read picks its index by such a path, so this is the case in which the read-back could
        // land in the wrong one. The counts, 5 and 2, tell the two apart.
        store.setFilePath(IndexKind::WebSites, "C:\\web.idx");
        store.replaceAll(items("mail", 2), true, IndexKind::EmailAddresses);
        store.setActive(IndexKind::EmailAddresses);
    });
    command(2);
    // web.idx is not on the disk yet, so no backup question comes between the name and the
    // writing.
    typeName("Write [E-Mail Addresses]", "web");
    EXPECT_TRUE(said("\"WEB.IDX contains 2 items!\""));
    EXPECT_EQ(desktop::readAll(c() / "web.idx"), fileOf(items("mail", 2)));
    EXPECT_EQ(indexStore().count(IndexKind::EmailAddresses), 2);
    EXPECT_FALSE(indexStore().modified(IndexKind::EmailAddresses));
    ASSERT_EQ(indexStore().count(IndexKind::WebSites), 5);
    EXPECT_EQ(indexStore().entry(0, IndexKind::WebSites).text(), item("site1").text());
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
}

// A save-first Write that fails leaves the items unsaved: the Read ends there instead of
// offering the file whose loading would throw them away.
TEST_F(WriteRead, AFailedSaveFirstWriteEndsTheReadWithTheItemsKept) {
    const std::string old = fileOf(items("disk", 3));
    startWith(5, true);
    writeHost(c() / "web.idx", old);
    command(1);
    typeName(kWriteWeb, "web.idx");
    platform::dosfs::injectFault(platform::dosfs::HostCall::Write, ENOSPC, 100);
    answer("n");
    platform::dosfs::clearFaults();
    scenario.key(VK_RETURN); // the error box
    const auto boxes = answeredBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Error #39/"), std::string::npos) << boxes.back();
    // Unlike an aborted save, after which Read still opens its selector, a failed one stops here.
    EXPECT_EQ(selector(kReadWeb), nullptr);
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 5);
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
    EXPECT_EQ(desktop::readAll(c() / "web.idx"), old);
}

TEST_F(WriteRead, AbortedReadLeavesTheIndex) {
    // Not modified, so Read opens its selector without a save first, and Esc closes that one.
    startWith(5, false);
    command(1);
    scenario.key(VK_ESCAPE);
    EXPECT_TRUE(said("\"Nothing marked or Read aborted!\""));
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 5);
}

TEST_F(WriteRead, TheWebIndexsFileChosenForTheEmailKindLoadsIntoTheWebIndex) {
    start([] {
        // The path decides where a chosen file goes: web.idx belongs to the web index, so its
        // three items land there although the e-mail index is active and the selector carries the
        // e-mail caption.
        indexStore().setFilePath(IndexKind::WebSites, "C:\\web.idx");
        indexStore().setActive(IndexKind::EmailAddresses);
    });
    writeHost(c() / "web.idx", fileOf(items("disk", 3)));
    command(1);
    pickLine(kReadEmail, "web.idx");
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 3);
    EXPECT_EQ(indexStore().count(IndexKind::EmailAddresses), 0);
}

} // namespace
} // namespace vellory

namespace vellory {
namespace {

// Runs the program's own start-up steps and main loop instead of the prepared start of the other
// tests, so keys take the same way as in use.
class WriteAfterStartUp : public ShellTest {};

TEST_F(WriteAfterStartUp, TheKeyWWritesTheIndexLoadedAtStartUp) {
    // The file has to be there before the start, since the start-up looks for it and offers to
    // load it.
    std::ofstream(scenario.folder() / "web.idx", std::ios::binary) << fileOf(items("disk", 3));
    ASSERT_TRUE(scenario.start([]() -> int {
        runStartUpSteps(GetModuleHandle(nullptr));
        runMainLoop();
    })) << scenario.startError();
    scenario.key(VK_RETURN); // the About box
    scenario.type("y");      // load it
    ASSERT_EQ(indexStore().count(IndexKind::WebSites), 3);
    // Only what the key W brings may count below. The index has just been loaded and is
    // unmodified, so Write must begin with its question.
    scenario.clearTrace();
    scenario.type("w");
    EXPECT_FALSE(lines("WEB.IDX has NOT been modified! Save anyways?").empty())
        << "focus " << GetFocus();
}

} // namespace
} // namespace vellory
