/*
 * Maps drive letters to host folders through option strings of the form letter=folder,label, then
 * checks what the drive calls report. The current drive and each drive's current folder are state
 * that lasts between calls, and startup derives their first values from the process's working
 * folder. The fixture therefore saves that folder and puts it back, since one test changes it. The
 * last tests replace the mapped folder behind the running drive to see when it is accepted again.
 */
#include "platform/lifecycle.h"
#include "temp_drive.h"
#include "win/dos.h"

#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

class Drives : public TempDrive {
  protected:
    void SetUp() override {
        TempDrive::SetUp();
        char buffer[PATH_MAX];
        ASSERT_TRUE(getcwd(buffer, sizeof buffer));
        startFolder = buffer;
    }
    void TearDown() override {
        // The working folder belongs to the whole process; left changed, it would alter the drive
        // setup of later tests.
        ASSERT_EQ(chdir(startFolder.c_str()), 0);
        TempDrive::TearDown();
    }
    std::string startFolder;
};

TEST_F(Drives, OnlyMappedLettersExist) {
    std::string other = makeOutside();
    startDrives({"d=" + other + ",Data disk"});
    // Bit 0 stands for A, so C is bit 2 and D is bit 3, together 12.
    EXPECT_EQ(dos::driveMask(), (1u << 2) | (1u << 3));
    EXPECT_TRUE(dos::driveExists('d'));
    EXPECT_FALSE(dos::driveExists('E'));
    EXPECT_FALSE(dos::setCurrentDrive('E'));
    EXPECT_EQ(dos::lastError(), dos::InvalidDrive);
    EXPECT_TRUE(dos::setCurrentDrive('D'));
    EXPECT_EQ(dos::currentDrive(), 'D');
    EXPECT_EQ(dos::volumeLabel('D'), "DATA DISK");
    EXPECT_EQ(dos::volumeLabel('C'), "");
}

TEST_F(Drives, WithoutSpecsCIsTheHostRoot) {
    std::string error;
    ASSERT_TRUE(platform::dosStartup({}, error));
    EXPECT_EQ(dos::driveMask(), 1u << 2);
    EXPECT_EQ(dos::hostPath("C:\\"), "/");
}

TEST_F(Drives, BadDriveOptionsAreRefusedWithAMessage) {
    // In order: no folder given, a digit for a letter, a folder that is not absolute, and one that
    // does not exist. The message must quote the option.
    for (const char* option : {"C", "1=/tmp", "D=relative", "D=/no/such/folder/at/all"}) {
        std::string error;
        EXPECT_FALSE(platform::dosStartup({option}, error)) << option;
        EXPECT_NE(error.find(option), std::string::npos) << error;
    }
}

TEST_F(Drives, TheHostCurrentFolderIsSeenOnTheDriveThatHoldsIt) {
    makeFolder("Projects");
    makeFolder("Projects/My work");
    // The change of folder has to come before startDrives, which picks the current drive and
    // folder from it.
    ASSERT_EQ(chdir(host("Projects/My work").c_str()), 0);
    startDrives({"E=" + host("Projects")}); // the longer prefix wins over C:
    EXPECT_EQ(dos::currentDrive(), 'E');
    // The alias drops the space and keeps six letters before ~1. C also contains this host folder,
    // but stays at its root.
    EXPECT_EQ(dos::currentFolder(), "E:\\MYWORK~1");
    EXPECT_EQ(dos::currentFolder('C'), "C:\\");
}

TEST_F(Drives, EachDriveKeepsItsOwnCurrentFolder) {
    std::string other = makeOutside();
    startDrives({"D=" + other});
    makeFolder("Data");
    ASSERT_TRUE(dos::setCurrentFolder("C:\\DATA"));
    ASSERT_TRUE(dos::makeFolder("D:\\Other"));
    ASSERT_TRUE(dos::setCurrentFolder("D:\\OTHER"));
    EXPECT_EQ(dos::currentDrive(), 'C'); // setting a folder does not change the drive
    EXPECT_EQ(dos::currentFolder('C'), "C:\\DATA");
    EXPECT_EQ(dos::currentFolder('D'), "D:\\OTHER");
    // A path with a drive but no leading backslash starts in that drive's own folder, even though
    // C is current. The next one has no drive and climbs from C:\DATA to the root.
    EXPECT_EQ(dos::fullPath("D:x.txt"), "D:\\OTHER\\x.txt");
    EXPECT_EQ(dos::fullPath("..\\y"), "C:\\y");
    EXPECT_FALSE(dos::currentFolder('Q'));
    EXPECT_EQ(dos::lastError(), dos::InvalidDrive);
}

TEST_F(Drives, TheLabelIsTheRootsVolumeEntry) {
    startDrives({"C=" + root + ",A long label text"});
    dos::FindData found;
    ASSERT_TRUE(dos::findFirst("C:\\*.*", dos::VolumeLabel, found));
    // The label is cut to 11 characters, spaces included, and shown as 8 plus 3: "A LONG L" and
    // "ABE".
    EXPECT_EQ(found.shortName, "A LONG L.ABE");
    EXPECT_EQ(found.attributes, dos::VolumeLabel);
    EXPECT_FALSE(dos::findNext(found));
}

// The mapped folder removed on the host while the program runs: calls fail and reach nothing
// else; a folder made again at that path is the drive again, a link put there is not taken.
TEST_F(Drives, AFolderRemovedAndMadeAgainAtTheMappedPathIsTheDriveAgain) {
    makeFolder("Data");
    makeFile("Data/old.txt", "old");
    ASSERT_TRUE(dos::setCurrentFolder("C:\\DATA"));
    // Looks the file up while it exists, so that an answer remembered from here would show as a
    // wrong result after the removal.
    ASSERT_TRUE(dos::exists("OLD.TXT"));
    std::filesystem::remove_all(root);
    EXPECT_FALSE(dos::exists("C:\\DATA\\OLD.TXT"));
    // A failed create must not bring the mapped folder back either; the mkdir below would then
    // fail.
    EXPECT_LT(dos::create("C:\\NEW.TXT"), 0);
    EXPECT_FALSE(dos::makeFolder("C:\\DATA"));
    ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
    makeFolder("Data");
    makeFile("Data/again.txt", "again");
    // Listed first, as a file selector does: the root's watch heard nothing of its removal.
    dos::FindData found;
    ASSERT_TRUE(dos::findFirst("C:\\*.*", dos::AllEntries, found));
    EXPECT_EQ(found.shortName, "DATA");
    EXPECT_FALSE(dos::findNext(found));
    // The path has no folder, so this passes only if C:\DATA is still the current folder after its
    // removal and return.
    EXPECT_TRUE(dos::exists("AGAIN.TXT")); // in the current folder, which is there again
    int handle = dos::create("C:\\DATA\\NEW.TXT");
    ASSERT_GE(handle, 0);
    dos::write(handle, std::string("new"));
    dos::close(handle);
    EXPECT_EQ(readHost("Data/NEW.TXT"), "new");
}

TEST_F(Drives, ALinkPutAtTheMappedPathOfARemovedFolderIsNotTaken) {
    std::string outside = makeOutside();
    writeHostFile(outside + "/SECRET.TXT", "secret");
    // Records the outside folder before the swap, so the comparison at the end shows whether a
    // call wrote through the link.
    const auto before = treeState(outside);
    // Either answer will do; the call is there to use the drive while its real folder is still in
    // place.
    ASSERT_TRUE(dos::exists("C:\\*.*") || dos::lastError() == dos::FileNotFound);
    std::filesystem::remove_all(root);
    ASSERT_EQ(symlink(outside.c_str(), root.c_str()), 0);
    dos::FindData found;
    EXPECT_FALSE(dos::findFirst("C:\\*.*", dos::AllEntries, found));
    EXPECT_FALSE(dos::exists("C:\\SECRET.TXT"));
    EXPECT_LT(dos::create("C:\\NEW.TXT"), 0);
    EXPECT_FALSE(dos::makeFolder("C:\\NEWDIR"));
    EXPECT_EQ(treeState(outside), before);
}
