// What the host changes between two DOS calls is seen by the second, also while the DOS
// view keeps changing the same folder itself (its time stamps never settle then), whether
// the folder is watched or known by its time stamps alone.
#include "kernel/dosfs/folder_watch.h"
#include "kernel/dosfs/state.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HostChanges : public TempDrive, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        TempDrive::SetUp();
        platform::dosfs::forceNoWatch(!GetParam());
        makeFolder("Busy");
        ASSERT_FALSE(dos::exists("C:\\BUSY\\NOTHING.TXT"));
    }

    bool watched() const { return GetParam(); }
    std::uint64_t scans() const { return platform::dosfs::dosState().cache.scans(); }

    void makeHere(const std::string& name) { makeHere(name, name); }
    void makeHere(const std::string& name, const std::string& content) {
        int handle = dos::createNew("C:\\BUSY\\" + name);
        ASSERT_GE(handle, 0) << name;
        EXPECT_EQ(dos::write(handle, content), static_cast<std::int64_t>(content.size()));
        ASSERT_TRUE(dos::close(handle));
    }

    // A file written without a name, then named (as a copy makes its files).
    void linkHere(const std::string& name, const std::string& content) {
        int handle = dos::createUnnamed("C:\\BUSY\\" + name);
        ASSERT_GE(handle, 0) << name;
        EXPECT_EQ(dos::write(handle, content), static_cast<std::int64_t>(content.size()));
        ASSERT_TRUE(dos::giveName(handle)) << name;
        ASSERT_TRUE(dos::close(handle));
    }

    // The size and attributes a single-name search gives, or -1 when it finds nothing.
    std::pair<std::int64_t, int> seen(const std::string& name) {
        dos::FindData found;
        if (!dos::findFirst("C:\\BUSY\\" + name, dos::AllEntries, found))
            return {-1, 0};
        dos::findClose(found);
        return {static_cast<std::int64_t>(found.size), found.attributes};
    }
};

TEST_P(HostChanges, EachIsSeenByTheNextCallWhileTheFolderKeepsChanging) {
    makeHere("own 0.txt");
    const std::uint64_t before = scans();
    for (int i = 1; i <= 60; ++i) {
        const std::string n = std::to_string(i);
        const std::string previous = "own " + std::to_string(i - 1) + ".txt";
        makeHere("own " + n + ".txt");
        switch (i % 4) {
        case 0: // a new name, looked up in another case
            makeFile("Busy/Host " + n + ".TXT", "host");
            EXPECT_EQ(seen("host " + n + ".txt").first, 4) << i;
            break;
        case 1: // a name made here, gone
            ASSERT_EQ(::unlink(host("Busy/" + previous).c_str()), 0);
            EXPECT_EQ(seen(previous).first, -1) << i;
            EXPECT_LT(dos::open("C:\\BUSY\\" + previous, dos::Access::Read), 0) << i;
            break;
        case 2: // a name made here, moved
            ASSERT_EQ(::rename(host("Busy/" + previous).c_str(), host("Busy/moved " + n).c_str()),
                      0);
            EXPECT_EQ(seen(previous).first, -1) << i;
            EXPECT_EQ(seen("MOVED " + n).first, static_cast<std::int64_t>(previous.size())) << i;
            break;
        case 3: // a file made here, now a folder of that name
            ASSERT_EQ(::unlink(host("Busy/" + previous).c_str()), 0);
            makeFolder("Busy/" + previous);
            EXPECT_EQ(seen(previous).second & dos::Folder, dos::Folder) << i;
            EXPECT_LT(dos::createNew("C:\\BUSY\\" + previous), 0) << i;
            break;
        }
    }
    // Watched, the host's reports kept the scan exact: the folder was never read again.
    if (watched()) {
        EXPECT_EQ(scans(), before);
    }
}

// More reports than one pass takes in: the watched folders are read afresh.
TEST_P(HostChanges, MoreReportsThanOnePassTakesAreSeenInFull) {
    makeHere("first.txt");
    for (int i = 0; i < 4200; ++i)
        makeFile("Busy/host file " + std::to_string(i) + ".txt");
    ASSERT_EQ(::unlink(host("Busy/first.txt").c_str()), 0);
    EXPECT_EQ(seen("first.txt").first, -1);
    EXPECT_EQ(seen("HOST FILE 4199.TXT").first, 0);
    int count = 0;
    dos::FindData found;
    for (bool more = dos::findFirst("C:\\BUSY\\*.TXT", 0, found); more; more = dos::findNext(found))
        ++count;
    EXPECT_EQ(count, 4200);
}

// A replacement with its backup and a change of attributes made here keep the scan too.
TEST_P(HostChanges, ReplacementsAndAttributesMadeHereAreSeen) {
    makeHere("doc.txt");
    makeHere("doc.new");
    const std::uint64_t before = scans();
    ASSERT_TRUE(dos::replace("C:\\BUSY\\DOC.NEW", "C:\\BUSY\\DOC.TXT", "C:\\BUSY\\DOC.BAK"));
    EXPECT_EQ(seen("doc.new").first, -1);
    EXPECT_EQ(seen("doc.txt").first, 7);
    EXPECT_EQ(seen("doc.bak").first, 7);
    EXPECT_EQ(readHost("Busy/doc.txt"), "doc.new");
    EXPECT_EQ(readHost("Busy/DOC.BAK"), "doc.txt");
    ASSERT_TRUE(dos::setAttributes("C:\\BUSY\\DOC.TXT", dos::ReadOnly));
    EXPECT_EQ(seen("doc.txt").second & dos::ReadOnly, dos::ReadOnly);
    ASSERT_TRUE(dos::setAttributes("C:\\BUSY\\DOC.TXT", 0));
    EXPECT_EQ(seen("doc.txt").second & dos::ReadOnly, 0);
    int handle = dos::create("C:\\BUSY\\DOC.TXT"); // cut to nothing
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(dos::close(handle));
    EXPECT_EQ(seen("doc.txt").first, 0);
    if (watched()) {
        EXPECT_EQ(scans(), before);
    }
}

// A file the DOS view made or named itself is in the scan as it was made; what the host does
// to it right after is seen by the next call all the same.
TEST_P(HostChanges, WhatTheHostDoesToAFileJustNamedHereIsSeen) {
    struct Case {
        const char* what;
        std::function<void(const std::string& hostName)> change;
        std::pair<std::int64_t, int> seen; // of the name made
        // Unwatched, a change in place (not of the folder) shows in a listing only.
        bool inPlace = false;
    };
    const auto hostPath = [this](const std::string& name) { return host("Busy/" + name); };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, {5, dos::Archive}},
        {"made read-only",
         [&](const std::string& name) { ASSERT_EQ(chmod(hostPath(name).c_str(), 0444), 0); },
         {5, dos::Archive | dos::ReadOnly},
         true},
        {"removed",
         [&](const std::string& name) { ASSERT_EQ(::unlink(hostPath(name).c_str()), 0); },
         {-1, 0}},
        {"replaced by a folder",
         [&](const std::string& name) {
             ASSERT_EQ(::unlink(hostPath(name).c_str()), 0);
             ASSERT_EQ(::mkdir(hostPath(name).c_str(), 0755), 0);
         },
         {0, dos::Folder}},
        {"replaced by a longer file",
         [&](const std::string& name) {
             writeHostFile(hostPath("other"), "1234567");
             ASSERT_EQ(::rename(hostPath("other").c_str(), hostPath(name).c_str()), 0);
         },
         {7, dos::Archive}},
        {"removed and made again",
         [&](const std::string& name) {
             ASSERT_EQ(::unlink(hostPath(name).c_str()), 0);
             writeHostFile(hostPath(name), "123");
         },
         {3, dos::Archive}},
        {"moved away",
         [&](const std::string& name) {
             ASSERT_EQ(::rename(hostPath(name).c_str(), hostPath("away " + name).c_str()), 0);
         },
         {-1, 0}},
    };
    struct Way {
        const char* name; // of the files made that way
        const char* alias;
        std::function<void(const std::string& name, const std::string& content)> make;
    };
    const Way ways[] = {
        {"Copied", "COPIED~", [this](const auto& name, const auto& c) { linkHere(name, c); }},
        {"Made", "MADEFI~", [this](const auto& name, const auto& c) { makeHere(name, c); }},
        {"Whole", "WHOLEF~", [](const auto& name, const auto& c) {
             const int handle = dos::createWhole("C:\\BUSY\\" + name, c);
             ASSERT_GE(handle, 0) << name;
             ASSERT_TRUE(dos::close(handle));
         }}};
    const std::uint64_t before = scans();
    for (const Way& way : ways) {
        int n = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.what);
            const std::string name = way.name + (" file " + std::to_string(++n)) + ".txt";
            way.make(name, "12345");
            c.change(name);
            if (c.inPlace && !watched())
                continue;
            EXPECT_EQ(seen(name), c.seen);
            dos::FindData found;
            if (dos::findFirst("C:\\BUSY\\" + name, dos::AllEntries, found)) {
                EXPECT_EQ(found.shortName.substr(0, 7), way.alias);
                EXPECT_EQ(seen(found.shortName), c.seen); // its alias finds it
            }
        }
    }
    EXPECT_EQ(seen("AWAYCO~1.TXT").first, 5);
    EXPECT_EQ(seen("AWAYMA~1.TXT").first, 5);
    EXPECT_EQ(seen("AWAYWH~1.TXT").first, 5);
    if (watched()) {
        EXPECT_EQ(scans(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, HostChanges, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Watched" : "Unwatched");
});

} // namespace
