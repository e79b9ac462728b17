/*
 * Checks how DOS paths become host paths below the drive's folder, and which error comes back when
 * they do not. The fixture builds one tree with mixed case, short aliases, names DOS cannot show
 * and links that stay inside or lead out; a table then runs many paths through resolvePath. The
 * other tests go through the DOS calls as well, for the current folder and for a link to a file
 * outside. Throughout, a link out of the drive may be listed but not followed.
 */
#include "kernel/dosfs/resolve.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace platform::dosfs;

class Resolve : public TempDrive {
  protected:
    // The base set-up comes first because it provides the drive's folder in which all these names
    // are made. The two Program folders shorten to the same stem, which gives the table its
    // PROGRA~1 and PROGRA~2.
    void SetUp() override {
        TempDrive::SetUp();
        makeFolder("Data");
        makeFolder("Data/Sub");
        makeFile("Data/Readme.txt", "hello");
        makeFolder("Program Files");
        makeFolder("Program Files (x86)");
        // One host file whose name contains a backslash. DOS takes that character for a separator,
        // so the file can be reached only by its alias.
        makeFile("back\\slash.txt");
        makeFile("\xE6\x97\xA5\xE6\x9C\xAC.txt"); // two characters Windows-1252 lacks
        makeFile("Caf\xC3\xA9.txt");
        outside = makeOutside();
        ASSERT_EQ(mkdir((outside + "/secret").c_str(), 0755), 0);
        // Three kinds of link: an absolute one out of the drive, a relative one that stays inside,
        // and one that climbs out by repeated parent steps.
        ASSERT_EQ(symlink(outside.c_str(), host("out").c_str()), 0);
        ASSERT_EQ(symlink("Data", host("inner").c_str()), 0);
        ASSERT_EQ(symlink("../../../../../../..", host("up").c_str()), 0);
    }
    std::string outside;
};

// The error is compared only in rows without a host path. An empty host path stands for the
// drive's folder itself.
struct ResolveCase {
    const char* path;
    const char* host; // below the drive's folder, or nullptr
    int error;
    Need need = Need::Existing;
};

// Parent steps stop at the drive's root, so "C:\Data\..\..\..\.." gives the root, and the same
// climb followed by "etc\passwd" looks for etc inside the drive and finds no such folder. A
// missing last component gives FileNotFound, a missing one before it PathNotFound. A link inside
// the drive keeps its own name in the result, "inner/Readme.txt", rather than that of its target.
TEST_F(Resolve, TableOfDosPaths) {
    const ResolveCase cases[] = {
        {"C:\\DATA\\README.TXT", "Data/Readme.txt", 0},
        {"c:\\data\\sub\\..\\readme.txt", "Data/Readme.txt", 0},
        {"C:\\\\\\Data\\\\Sub", "Data/Sub", 0},
        {"C:/Data/Sub/", "Data/Sub", 0},
        {"DATA\\SUB\\.", "Data/Sub", 0, Need::Folder},
        {"\\PROGRA~1", "Program Files", 0},
        {"C:\\PROGRA~2", "Program Files (x86)", 0},
        {"C:\\program files (X86)", "Program Files (x86)", 0},
        {"C:\\..\\..\\Data", "Data", 0},
        {"C:\\Data\\..\\..\\..\\..", "", 0, Need::Folder},
        {"C:\\Data\\..\\..\\..\\etc\\passwd", nullptr, dos::PathNotFound},
        {"C:\\BACK_S~1.TXT", "back\\slash.txt", 0},
        {"C:\\back\\slash.txt", nullptr, dos::PathNotFound},
        {"C:\\back_slash.txt", nullptr, dos::FileNotFound}, // the shown name does not reach it
        {"C:\\__~1.TXT", "\xE6\x97\xA5\xE6\x9C\xAC.txt", 0},
        {"C:\\caf\xE9.TXT", "Caf\xC3\xA9.txt", 0},
        {"C:\\inner\\Readme.txt", "inner/Readme.txt", 0},
        {"C:\\OUT", "out", 0},                                 // shown...
        {"C:\\OUT", nullptr, dos::AccessDenied, Need::Folder}, // ...but not entered
        {"C:\\OUT\\secret", nullptr, dos::AccessDenied},
        {"C:\\up\\etc", nullptr, dos::AccessDenied},
        {"C:\\Data\\Readme.txt\\x", nullptr, dos::PathNotFound},
        {"C:\\nothing.txt", nullptr, dos::FileNotFound},
        {"C:\\nofolder\\x.txt", nullptr, dos::PathNotFound},
        {"C:\\DATA\\*.TXT", nullptr, dos::FileNotFound},
        {"Q:\\X", nullptr, dos::InvalidDrive},
        {"C:\\Data\\new file.txt", "Data/new file.txt", 0, Need::MayBeNew},
        {"C:\\Data\\a*b", nullptr, dos::InvalidName, Need::MayBeNew},
        {"C:\\Data\\a\x81", nullptr, dos::InvalidName, Need::MayBeNew},
    };
    for (const ResolveCase& c : cases) {
        int error = 0;
        std::optional<Location> location = resolvePath(c.path, c.need, error);
        if (c.host) {
            ASSERT_TRUE(location) << c.path << " error " << error;
            // The root is expected without a trailing slash, so one is added only when a name
            // follows.
            std::string expected = *c.host ? root + "/" + c.host : root;
            EXPECT_EQ(location->hostPath(), expected) << c.path;
        } else {
            // The message reads the location, which works because GoogleTest builds it only when
            // the check fails, that is when there is a location.
            EXPECT_FALSE(location) << c.path << " gave " << location->hostPath();
            EXPECT_EQ(error, c.error) << c.path;
        }
    }
}

TEST_F(Resolve, RelativePathsStartInTheCurrentFolder) {
    ASSERT_TRUE(dos::setCurrentFolder("C:\\DATA\\SUB"));
    int error = 0;
    auto up = resolvePath("..\\README.TXT", Need::Existing, error);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->hostPath(), host("Data/Readme.txt"));
    // A drive letter without a backslash starts from the current folder, so "C:.." goes from
    // Data/Sub to Data, not to the root.
    auto driveRelative = resolvePath("C:..", Need::Folder, error);
    ASSERT_TRUE(driveRelative);
    EXPECT_EQ(driveRelative->hostPath(), host("Data"));
}

// The current folder keeps the alias as it was typed, while the host path shows the real name
// behind it. The two refused changes, a link out of the drive and a file, leave the earlier folder
// in force.
TEST_F(Resolve, SettingTheCurrentFolderFollowsAliases) {
    ASSERT_TRUE(dos::setCurrentFolder("\\PROGRA~2"));
    EXPECT_EQ(dos::currentFolder(), "C:\\PROGRA~2");
    EXPECT_EQ(dos::hostPath("."), root + "/Program Files (x86)");
    EXPECT_FALSE(dos::setCurrentFolder("C:\\OUT"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_FALSE(dos::setCurrentFolder("C:\\DATA\\README.TXT"));
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
    EXPECT_EQ(dos::currentFolder(), "C:\\PROGRA~2");
}

TEST_F(Resolve, AFileInALinkOutOfTheDriveCannotBeOpened) {
    std::string secretFile = outside + "/secret.txt";
    FILE* f = fopen(secretFile.c_str(), "w");
    ASSERT_TRUE(f);
    fclose(f);
    ASSERT_EQ(symlink(secretFile.c_str(), host("Data/leak.txt").c_str()), 0);
    dos::FindData found;
    // Shown, as an entry of its own kind: nothing of its target is read.
    ASSERT_TRUE(dos::findFirst("C:\\DATA\\LEAK.TXT", dos::AllEntries, found));
    EXPECT_EQ(found.attributes, dos::System);
    EXPECT_EQ(found.size, 0u);
    // Opening, creating over it and changing its attributes would each act on the link's target,
    // so all three are refused although the search above finds the entry.
    EXPECT_EQ(dos::open("C:\\DATA\\LEAK.TXT", dos::Access::Read), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_EQ(dos::create("C:\\DATA\\LEAK.TXT"), -1);
    EXPECT_FALSE(dos::setAttributes("C:\\DATA\\LEAK.TXT", dos::ReadOnly));
}
