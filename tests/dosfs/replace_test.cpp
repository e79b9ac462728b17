// Committing a file and putting it in place of another in one step.
#include "kernel/dosfs/faults.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using Replace = TempDrive;

// An existing target keeps its host spelling, so WEB.IDX lands in web.idx; a target that did not
// exist gets the spelling of the DOS path, NOTES.IDX.
TEST_F(Replace, TheNewFileTakesThePlaceOfTheOld) {
    makeFile("web.idx", "old");
    makeFile("new.tmp", "new");
    ASSERT_TRUE(dos::replace("C:\\NEW.TMP", "C:\\WEB.IDX"));
    EXPECT_EQ(readHost("web.idx"), "new");
    EXPECT_FALSE(hostExists("new.tmp"));
    makeFile("next.tmp", "first");
    ASSERT_TRUE(dos::replace("C:\\NEXT.TMP", "C:\\NOTES.IDX")); // no old file
    EXPECT_EQ(readHost("NOTES.IDX"), "first");
}

TEST_F(Replace, TheOldFileKeepsItsBytesUnderTheBackupName) {
    makeFile("web.idx", "old");
    makeFile("new.tmp", "new");
    ASSERT_TRUE(dos::replace("C:\\NEW.TMP", "C:\\WEB.IDX", "C:\\WEB.BAK"));
    EXPECT_EQ(readHost("web.idx"), "new");
    EXPECT_EQ(readHost("WEB.BAK"), "old");
    struct stat st {};
    ASSERT_EQ(stat(host("WEB.BAK").c_str(), &st), 0);
    // With a second hard link the count would be 2, and a later write in place through one name
    // would change the other as well.
    EXPECT_EQ(st.st_nlink, 1u) << "the backup shares its bytes with no other name";
}

// The backup name is already taken here, so the older bytes must go and the old file's bytes move
// in, still under the lower-case spelling web.bak. The name with the ".~" prefix may not be left
// behind.
TEST_F(Replace, AnOlderBackupGivesWayToTheOldFile) {
    makeFile("web.idx", "old");
    makeFile("web.bak", "older");
    makeFile("new.tmp", "new");
    ASSERT_TRUE(dos::replace("C:\\NEW.TMP", "C:\\WEB.IDX", "C:\\WEB.BAK"));
    EXPECT_EQ(readHost("web.idx"), "new");
    EXPECT_EQ(readHost("web.bak"), "old");
    EXPECT_FALSE(hostExists(".~web.bak"));
}

// The bytes come from new.tmp but the mode from the file it pushes out, so a private file does not
// change its access rights by being saved.
TEST_F(Replace, TheNewFileTakesTheRightsOfTheOld) {
    makeFile("web.idx", "old");
    ASSERT_EQ(chmod(host("web.idx").c_str(), 0640), 0);
    makeFile("new.tmp", "new");
    ASSERT_TRUE(dos::replace("C:\\NEW.TMP", "C:\\WEB.IDX"));
    struct stat st {};
    ASSERT_EQ(stat(host("web.idx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// One way to make a replacement fail. The preparation runs after web.idx and new.tmp are written
// and just before the call; the error is the DOS code expected from it.
struct Refusal {
    const char* name;
    std::function<void(const std::string& root)> prepare;
    const char* backup;
    int error;
};

// Two rows refuse because of a read-only file, the target or the older backup, and two because the
// host's rename fails, without and with a backup asked for. In all of them both files must keep
// their names and bytes.
TEST_F(Replace, WhatMayNotBeReplacedStaysAsItWas) {
    const Refusal refusals[] = {
        {"ReadOnlyTarget",
         [](const std::string& root) { chmod((root + "/web.idx").c_str(), 0444); }, "",
         dos::AccessDenied},
        {"ReadOnlyOlderBackup",
         [](const std::string& root) {
             std::ofstream(root + "/web.bak") << "older";
             chmod((root + "/web.bak").c_str(), 0444);
         },
         "C:\\WEB.BAK", dos::AccessDenied},
        {"RefusedRename",
         [](const std::string&) {
             platform::dosfs::injectFault(platform::dosfs::HostCall::Rename, EACCES);
         },
         "", dos::AccessDenied},
        {"RefusedRenameAfterTheBackup",
         [](const std::string&) {
             platform::dosfs::injectFault(platform::dosfs::HostCall::Rename, EACCES);
         },
         "C:\\WEB.BAK", dos::AccessDenied},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Each row starts from the same state: a fault left by the row before is dropped, its
        // backup removed, and web.idx made writable again so that makeFile can rewrite it after
        // the read-only row. In the first round there is no web.bak; the chmod result is ignored
        // and remove does not throw for a missing file.
        platform::dosfs::clearFaults();
        chmod(host("web.bak").c_str(), 0644);
        std::filesystem::remove(host("web.bak"));
        chmod(host("web.idx").c_str(), 0644);
        makeFile("web.idx", "old");
        makeFile("new.tmp", "new");
        r.prepare(root);
        EXPECT_FALSE(dos::replace("C:\\NEW.TMP", "C:\\WEB.IDX", r.backup));
        EXPECT_EQ(dos::lastError(), r.error);
        EXPECT_EQ(readHost("web.idx"), "old");
        EXPECT_EQ(readHost("new.tmp"), "new");
        // Host names differ by case, so the web.bak that one row makes itself does not count here;
        // only a backup newly made under the DOS spelling would.
        EXPECT_FALSE(hostExists("WEB.BAK"));
        EXPECT_FALSE(hostExists(".~WEB.BAK"));
    }
    platform::dosfs::clearFaults();
}

namespace {

// A directory iterator gives its entries in no fixed order, so they are sorted to compare with a
// literal list. Names starting with a dot are included, which lets leftovers with the ".~" prefix
// show up.
std::vector<std::string> hostNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the handle even when the write falls short, so the caller can still close it; a negative
// handle is passed on for the caller to check. ADD_FAILURE is used because the ASSERT macros
// cannot stand in a function that returns a value.
int unnamedWith(const char* path, const std::string& bytes) {
    const int handle = dos::createUnnamed(path);
    if (handle >= 0 && dos::write(handle, bytes) != static_cast<std::int64_t>(bytes.size())) {
        ADD_FAILURE() << "write";
    }
    return handle;
}

} // namespace

// A file without a name takes the place of the old one in one step; until then, and when it
// may not, nothing of it shows under any name.
TEST_F(Replace, AFileWithoutANameTakesThePlaceOfTheOldWhenComplete) {
    makeFile("web.idx", "old");
    makeFile("web.bak", "older");
    const int handle = unnamedWith("C:\\WEB.IDX", "new");
    ASSERT_GE(handle, 0);
    // The new bytes are written and the handle is open, yet the folder lists only the two old
    // names.
    EXPECT_EQ(hostNames(root), (std::vector<std::string>{"web.bak", "web.idx"}));
    // The source is given by its handle, not by a path, and the handle stays open afterwards: the
    // caller still has to close it.
    ASSERT_TRUE(dos::replace(handle, "C:\\WEB.IDX", "C:\\WEB.BAK"));
    EXPECT_TRUE(dos::close(handle));
    EXPECT_EQ(readHost("web.idx"), "new");
    EXPECT_EQ(readHost("web.bak"), "old");
    EXPECT_EQ(hostNames(root), (std::vector<std::string>{"web.bak", "web.idx"}));

    const int fresh = unnamedWith("C:\\NOTES.IDX", "first");
    ASSERT_TRUE(dos::replace(fresh, "C:\\NOTES.IDX"));
    EXPECT_TRUE(dos::close(fresh));
    EXPECT_EQ(readHost("NOTES.IDX"), "first");
    // The handle was closed two lines above, so the same call that worked before is now refused
    // for its handle, not for the path.
    EXPECT_FALSE(dos::replace(fresh, "C:\\NOTES.IDX"));
    EXPECT_EQ(dos::lastError(), dos::InvalidHandle);
}

// The same handle is refused twice for different reasons, first by the read-only target, then by
// the failing rename. Neither refusal closes it, as the close at the end still succeeds. The final
// listing shows that no backup and no helper name is left, even though a backup was asked for both
// times.
TEST_F(Replace, AFileWithoutANameThatMayNotReplaceLeavesNothing) {
    makeFile("web.idx", "old");
    chmod(host("web.idx").c_str(), 0444);
    const int handle = unnamedWith("C:\\WEB.IDX", "new");
    ASSERT_GE(handle, 0);
    EXPECT_FALSE(dos::replace(handle, "C:\\WEB.IDX", "C:\\WEB.BAK"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    // Takes away the first cause, so that the second refusal can only come from the injected
    // fault.
    chmod(host("web.idx").c_str(), 0644);
    platform::dosfs::injectFault(platform::dosfs::HostCall::Rename, EACCES, 2);
    EXPECT_FALSE(dos::replace(handle, "C:\\WEB.IDX", "C:\\WEB.BAK"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    platform::dosfs::clearFaults();
    EXPECT_TRUE(dos::close(handle));
    EXPECT_EQ(readHost("web.idx"), "old");
    EXPECT_EQ(hostNames(root), (std::vector<std::string>{"web.idx"}));
}

// Another run of the program saving the same file at the same moment holds the first name
// beside it; this one takes another and leaves that one alone.
TEST_F(Replace, AFileWithoutANameStepsAroundTheNameAnotherSaveHolds) {
    makeFile("web.idx", "old");
    // Stands for the file of the other run. It must keep both its name and its bytes, and the last
    // check shows that the name used instead is gone as well.
    makeFile(".~web.idx", "the other run's");
    const int handle = unnamedWith("C:\\WEB.IDX", "new");
    ASSERT_TRUE(dos::replace(handle, "C:\\WEB.IDX"));
    EXPECT_TRUE(dos::close(handle));
    EXPECT_EQ(readHost("web.idx"), "new");
    EXPECT_EQ(readHost(".~web.idx"), "the other run's");
    EXPECT_EQ(hostNames(root), (std::vector<std::string>{".~web.idx", "web.idx"}));
}

TEST_F(Replace, CommitFlushesAnOpenFileAndRefusesABadHandle) {
    const int handle = dos::create("C:\\A.TXT");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(dos::write(handle, std::string("abc")), 3);
    EXPECT_TRUE(dos::commit(handle));
    // The write before has already succeeded, so this fault strikes the commit alone. The failed
    // commit leaves the handle open, and the close after it still works.
    platform::dosfs::injectFault(platform::dosfs::HostCall::Write, EIO);
    EXPECT_FALSE(dos::commit(handle));
    EXPECT_NE(dos::lastError(), 0);
    EXPECT_TRUE(dos::close(handle));
    EXPECT_FALSE(dos::commit(handle));
    EXPECT_EQ(dos::lastError(), dos::InvalidHandle);
}

// Covers a named drive, the call without a drive, a letter that is not mapped, and a host flush
// that fails. The failure must reach the caller as false with an error set, not be swallowed.
TEST_F(Replace, FlushDiskFlushesAMappedDriveAndRefusesAnUnknownOne) {
    EXPECT_TRUE(dos::flushDisk('C'));
    EXPECT_TRUE(dos::flushDisk());
    EXPECT_FALSE(dos::flushDisk('Q'));
    EXPECT_EQ(dos::lastError(), dos::InvalidDrive);
    platform::dosfs::injectFault(platform::dosfs::HostCall::Flush, EIO);
    EXPECT_FALSE(dos::flushDisk('C'));
    EXPECT_NE(dos::lastError(), 0);
}
