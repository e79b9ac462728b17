/*
 * Checks the calls that remove, rename and make files and folders, and the error number each
 * failure leaves in lastError(). Some failures are set up with real files; others come from
 * injectFault, which makes a host call fail with a chosen errno so that its translation can be
 * tested. A fault has to be armed just before the call it is meant for. The tests also look at the
 * host folder, since a refused call must leave the files as they were.
 */
#include "kernel/dosfs/faults.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <cerrno>
#include <sys/stat.h>

using Entries = TempDrive;
using platform::dosfs::HostCall;
using platform::dosfs::injectFault;

TEST_F(Entries, ErrorNumbersOfTypicalFailures) {
    makeFolder("Full");
    makeFile("Full/x.txt");
    makeFile("a.txt", "a");
    makeFile("b.txt", "b");
    makeFolder("Empty");

    EXPECT_FALSE(dos::remove("C:\\MISSING.TXT"));
    EXPECT_EQ(dos::lastError(), dos::FileNotFound);
    // A missing folder on the way gives PathNotFound, while a missing last name, as above, gives
    // FileNotFound.
    EXPECT_FALSE(dos::remove("C:\\NOFOLDER\\A.TXT"));
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
    EXPECT_FALSE(dos::removeFolder("C:\\FULL"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_FALSE(dos::rename("C:\\A.TXT", "C:\\B.TXT"));
    EXPECT_EQ(dos::lastError(), dos::FileExists);
    // The refused rename must not have replaced the target, as a plain host rename would.
    EXPECT_EQ(readHost("b.txt"), "b");
    EXPECT_FALSE(dos::makeFolder("C:\\EMPTY"));
    EXPECT_EQ(dos::lastError(), dos::FileExists);
    EXPECT_FALSE(dos::makeFolder("C:\\NOFOLDER\\NEW"));
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
    // Each removal call refuses the other kind with its own number: a file given to removeFolder
    // is a path not found, a folder given to remove is access denied.
    EXPECT_FALSE(dos::removeFolder("C:\\A.TXT"));
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
    EXPECT_FALSE(dos::remove("C:\\EMPTY"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_FALSE(dos::removeFolder("C:\\"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_FALSE(dos::makeFolder("C:\\BAD:NAME"));
    EXPECT_EQ(dos::lastError(), dos::InvalidName);
}

TEST_F(Entries, HostErrorsMapToDosNumbers) {
    makeFile("a.txt");
    makeFolder("Sub");
    struct Case {
        HostCall call;
        int hostError;
        int dosError;
    };
    const Case cases[] = {
        {HostCall::Unlink, EACCES, dos::AccessDenied},
        {HostCall::Unlink, EPERM, dos::AccessDenied},
        {HostCall::Unlink, EROFS, dos::WriteProtected},
        {HostCall::Unlink, EBUSY, dos::SharingViolation},
        {HostCall::Unlink, ENOENT, dos::FileNotFound},
        {HostCall::Unlink, EIO, dos::GeneralFailure},
        {HostCall::Unlink, ENOMEDIUM, dos::DriveNotReady},
    };
    // The file is there in each round, so the number comes from the injected host error, even for
    // ENOENT. Each fault makes the removal fail, which leaves the file for the next round.
    for (const Case& c : cases) {
        injectFault(c.call, c.hostError);
        EXPECT_FALSE(dos::remove("C:\\A.TXT"));
        EXPECT_EQ(dos::lastError(), c.dosError) << c.hostError;
    }
    injectFault(HostCall::MakeFolder, ENOSPC);
    EXPECT_FALSE(dos::makeFolder("C:\\NEW"));
    EXPECT_EQ(dos::lastError(), dos::DiskFull);
    injectFault(HostCall::MakeFolder, EMLINK);
    EXPECT_FALSE(dos::makeFolder("C:\\NEW"));
    EXPECT_EQ(dos::lastError(), dos::CannotMake);
    // Sub is empty, so without the fault this removal would succeed; a folder that fills up at the
    // last moment is reported like one found full.
    injectFault(HostCall::RemoveFolder, ENOTEMPTY);
    EXPECT_FALSE(dos::removeFolder("C:\\SUB"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    // Both names are on C, so the host itself reports the crossing, as it can where another file
    // system is mounted inside a drive. The number is the same as for two different drives.
    injectFault(HostCall::Rename, EXDEV);
    EXPECT_FALSE(dos::rename("C:\\A.TXT", "C:\\SUB\\A.TXT"));
    EXPECT_EQ(dos::lastError(), dos::NotSameDevice);
    EXPECT_TRUE(hostExists("a.txt"));
}

TEST_F(Entries, RenameWithinAndAcrossFolders) {
    makeFile("a.txt", "a");
    makeFolder("Sub");
    ASSERT_TRUE(dos::rename("C:\\A.TXT", "C:\\Long new name.txt"));
    EXPECT_EQ(readHost("Long new name.txt"), "a");
    // The long name made just above is already reachable by its alias: spaces dropped, six letters
    // kept, then ~1.
    ASSERT_TRUE(dos::rename("C:\\LONGNE~1.TXT", "C:\\SUB\\B.TXT"));
    EXPECT_EQ(readHost("Sub/B.TXT"), "a");
    ASSERT_TRUE(dos::rename("C:\\SUB", "C:\\Moved"));
    EXPECT_EQ(readHost("Moved/B.TXT"), "a");
    // A folder cannot move into itself; the host would answer EINVAL, and DOS programs see access
    // denied.
    EXPECT_FALSE(dos::rename("C:\\MOVED", "C:\\MOVED\\INNER"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
}

TEST_F(Entries, RenameChangingOnlyTheLetterCase) {
    makeFile("readme.txt", "r");
    // The new name already matches the old file when case is ignored. It must not be taken for an
    // existing target, which would end in FileExists.
    ASSERT_TRUE(dos::rename("C:\\README.TXT", "C:\\ReadMe.TXT"));
    EXPECT_TRUE(hostExists("ReadMe.TXT"));
    EXPECT_FALSE(hostExists("readme.txt"));
    EXPECT_TRUE(dos::rename("C:\\readme.txt", "C:\\ReadMe.TXT")); // nothing to do
}

TEST_F(Entries, RenameToAnotherDriveIsRefused) {
    makeFile("a.txt");
    std::string other = makeOutside();
    startDrives({"D=" + other});
    EXPECT_FALSE(dos::rename("C:\\A.TXT", "D:\\A.TXT"));
    EXPECT_EQ(dos::lastError(), dos::NotSameDevice);
}

TEST_F(Entries, MakeAndRemoveFolders) {
    ASSERT_TRUE(dos::makeFolder("C:\\New folder"));
    struct stat st {};
    ASSERT_EQ(stat(host("New folder").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ASSERT_TRUE(dos::makeFolder("C:\\NEWFOL~1\\Deeper"));
    // Deeper is still inside, so the folder stays; it has to be emptied from the inside out.
    EXPECT_FALSE(dos::removeFolder("C:\\NEWFOL~1"));
    ASSERT_TRUE(dos::removeFolder("C:\\NEWFOL~1\\DEEPER"));
    ASSERT_TRUE(dos::removeFolder("C:\\New folder"));
    EXPECT_FALSE(hostExists("New folder"));
}

TEST_F(Entries, TheCurrentFolderCannotBeRemoved) {
    makeFolder("Work");
    ASSERT_TRUE(dos::setCurrentFolder("C:\\WORK"));
    EXPECT_FALSE(dos::removeFolder("C:\\WORK"));
    EXPECT_EQ(dos::lastError(), dos::CurrentFolder);
    // The dot resolves to the same folder, so the check works on the resolved path and not on the
    // text given.
    EXPECT_FALSE(dos::removeFolder("."));
    EXPECT_EQ(dos::lastError(), dos::CurrentFolder);
    EXPECT_FALSE(dos::rename("C:\\WORK", "C:\\OTHER"));
    EXPECT_EQ(dos::lastError(), dos::CurrentFolder);
}

TEST_F(Entries, AnOpenFileIsNotDeletedOrRenamed) {
    makeFile("a.txt");
    makeFolder("Sub");
    makeFile("Sub/b.txt");
    int handle = dos::open("C:\\A.TXT", dos::Access::Read);
    int inner = dos::open("C:\\SUB\\B.TXT", dos::Access::Read);
    EXPECT_FALSE(dos::remove("C:\\A.TXT"));
    EXPECT_EQ(dos::lastError(), dos::SharingViolation);
    EXPECT_FALSE(dos::rename("C:\\A.TXT", "C:\\C.TXT"));
    EXPECT_EQ(dos::lastError(), dos::SharingViolation);
    // The open file lies inside the folder, and renaming the folder would change the path of that
    // file, so it is refused as well.
    EXPECT_FALSE(dos::rename("C:\\SUB", "C:\\SUB2"));
    EXPECT_EQ(dos::lastError(), dos::SharingViolation);
    dos::close(handle);
    dos::close(inner);
    // The same call failed before the handles were closed, so the open handle was the reason.
    EXPECT_TRUE(dos::remove("C:\\A.TXT"));
    EXPECT_FALSE(hostExists("a.txt"));
}

TEST_F(Entries, FreeSpaceOfADrive) {
    std::optional<dos::DiskSpace> space = dos::diskSpace('C');
    ASSERT_TRUE(space);
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytes, space->totalBytes);
    // The current drive (0) is C:; other programs may write meanwhile, so only its presence
    // and bounds are checked, not an equal figure.
    std::optional<std::uint64_t> current = dos::diskFree(0);
    ASSERT_TRUE(current);
    EXPECT_LE(*current, space->totalBytes);
    EXPECT_FALSE(dos::diskFree('Q'));
    EXPECT_EQ(dos::lastError(), dos::InvalidDrive);
    // ENOENT means a missing file in the removal test, but for a space query it means that the
    // drive's folder is gone, hence DriveNotReady.
    injectFault(HostCall::Space, ENOENT);
    EXPECT_FALSE(dos::diskFree('C'));
    EXPECT_EQ(dos::lastError(), dos::DriveNotReady);
}
