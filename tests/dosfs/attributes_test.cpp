/*
 * Checks how DOS attributes are derived from a host file and what setting them changes there, on a
 * temporary drive C:. ReadOnly stands for missing write permission, Hidden for a leading dot and
 * Folder for the entry's type, while other bits are accepted without being kept. Tests set up the
 * host side directly, call the dos functions on the alias and then look at both sides. A failing
 * call reports through its return value, and the reason is read from dos::lastError right after
 * it.
 */
#include "kernel/dosfs/faults.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <cerrno>
#include <sys/stat.h>

using Attributes = TempDrive;

// Gives the nine permission bits without the file type. The structure starts zeroed, so a failed
// stat yields 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST_F(Attributes, ReadOnlyFollowsTheOwnersWritePermission) {
    makeFile("ro.txt", "data");
    ASSERT_EQ(chmod(host("ro.txt").c_str(), 0444), 0);
    EXPECT_EQ(dos::getAttributes("C:\\RO.TXT"), std::optional<BYTE>(dos::ReadOnly | dos::Archive));

    // Leaving ReadOnly out gives write permission back to the owner alone: 0444 becomes 0644, not
    // 0666.
    ASSERT_TRUE(dos::setAttributes("C:\\RO.TXT", dos::Archive));
    EXPECT_EQ(modeOf(host("ro.txt")), 0644u);
    EXPECT_EQ(dos::getAttributes("C:\\RO.TXT"), std::optional<BYTE>(dos::Archive));

    // Setting ReadOnly takes the write bits of owner, group and others, hence the mask 0222.
    ASSERT_TRUE(dos::setAttributes("C:\\RO.TXT", dos::ReadOnly | dos::Archive));
    EXPECT_EQ(modeOf(host("ro.txt")) & 0222, 0u);
    EXPECT_EQ(dos::getAttributes("C:\\RO.TXT"), std::optional<BYTE>(dos::ReadOnly | dos::Archive));
}

TEST_F(Attributes, AReadOnlyFileIsNotWrittenNorDeleted) {
    makeFile("ro.txt", "data");
    ASSERT_TRUE(dos::setAttributes("C:\\RO.TXT", dos::ReadOnly));
    EXPECT_EQ(dos::open("C:\\RO.TXT", dos::Access::Write), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_EQ(dos::create("C:\\RO.TXT"), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    // The host would let a read-only file be unlinked, as that depends on the folder's
    // permissions. The refusal therefore has to come from the DOS side.
    EXPECT_FALSE(dos::remove("C:\\RO.TXT"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    int handle = dos::open("C:\\RO.TXT", dos::Access::Read);
    EXPECT_GE(handle, 0);
    dos::close(handle);
    // create would empty an existing file, so the old content shows that it was refused before
    // touching the file.
    EXPECT_EQ(readHost("ro.txt"), "data");
}

TEST_F(Attributes, HiddenSystemAndArchiveAreAcceptedWithoutAHome) {
    makeFile("plain.txt");
    // Hidden and System are dropped without an error: the call succeeds, yet only Archive is read
    // back.
    ASSERT_TRUE(dos::setAttributes("C:\\PLAIN.TXT", dos::Hidden | dos::System | dos::Archive));
    EXPECT_EQ(dos::getAttributes("C:\\PLAIN.TXT"), std::optional<BYTE>(dos::Archive));
    ASSERT_TRUE(dos::setAttributes("C:\\PLAIN.TXT", 0));
    EXPECT_TRUE(hostExists("plain.txt"));
}

TEST_F(Attributes, OfFoldersHiddenEntriesAndTheRoot) {
    makeFolder("Sub");
    makeFile(".profile");
    EXPECT_EQ(dos::getAttributes("C:\\SUB"), std::optional<BYTE>(dos::Folder));
    EXPECT_EQ(dos::getAttributes("C:\\SUB\\.."), std::optional<BYTE>(dos::Folder));
    EXPECT_EQ(dos::getAttributes("C:\\"), std::optional<BYTE>(dos::Folder));
    EXPECT_EQ(dos::getAttributes("C:\\PROFIL~1"), std::optional<BYTE>(dos::Hidden | dos::Archive));
    // The Folder bit may be passed for an entry that is a folder, but it cannot turn a file into
    // one.
    EXPECT_TRUE(dos::setAttributes("C:\\SUB", dos::Folder));
    EXPECT_FALSE(dos::setAttributes("C:\\PROFIL~1", dos::Folder));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_FALSE(dos::setAttributes("C:\\PROFIL~1", dos::VolumeLabel));
    EXPECT_FALSE(dos::setAttributes("C:\\PROFIL~1", 0x40));
    EXPECT_EQ(dos::lastError(), dos::InvalidParameter);
    EXPECT_FALSE(dos::getAttributes("C:\\NONE"));
    EXPECT_EQ(dos::lastError(), dos::FileNotFound);
}

TEST_F(Attributes, ARefusedChangeIsAccessDenied) {
    makeFile("plain.txt");
    // An owner's chmod is not normally refused, so the failure is injected. It checks that EPERM
    // from the host arrives as AccessDenied.
    platform::dosfs::injectFault(platform::dosfs::HostCall::Chmod, EPERM);
    EXPECT_FALSE(dos::setAttributes("C:\\PLAIN.TXT", 0));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_STREQ(dos::errorText(dos::lastError()), "Access denied");
}
