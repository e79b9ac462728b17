/*
 * Checks how path text is split into a drive and parts, and how applyPart walks parts over a
 * folder list that joinDosPath turns back into text.
 */
#include "kernel/dosfs/dospath.h"

#include "win/dos.h"

#include <gtest/gtest.h>

using namespace platform::dosfs;

TEST(SplitDosPath, ReadsDriveRootAndParts) {
    int error = 0;
    auto path = splitDosPath("c:\\\\Data//Sub\\..\\FILE.TXT.", error);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->drive, 'C');
    EXPECT_TRUE(path->absolute);
    // Doubled and mixed separators count as one and the final dot is dropped, but ".." stays for
    // applyPart to resolve.
    EXPECT_EQ(path->parts, (std::vector<std::string>{"Data", "Sub", "..", "FILE.TXT"}));

    auto relative = splitDosPath("D:notes", error);
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->drive, 'D');
    EXPECT_FALSE(relative->absolute);
    EXPECT_EQ(relative->parts, std::vector<std::string>{"notes"});
}

TEST(SplitDosPath, RefusesWhatIsNoPath) {
    struct Case {
        std::string path;
        int error;
    };
    // The length 3 keeps the zero byte inside the string; without it the text would end at A.
    for (const Case& c :
         {Case{"", dos::PathNotFound}, Case{std::string(260, 'A'), dos::PathNotFound},
          Case{std::string("A\0B", 3), dos::InvalidParameter}, Case{"1:\\X", dos::InvalidDrive}}) {
        int error = 0;
        EXPECT_FALSE(splitDosPath(c.path, error));
        EXPECT_EQ(error, c.error) << c.path;
    }
}

TEST(ApplyPart, NeverClimbsAboveTheRoot) {
    std::vector<std::string> folders{"A"};
    // The first ".." removes A, the next two find an empty list and change nothing.
    for (const char* part : {"..", "..", "..", "B", ".", "C"})
        applyPart(folders, part);
    EXPECT_EQ(joinDosPath('C', folders), "C:\\B\\C");
    EXPECT_EQ(joinDosPath('C', {}), "C:\\");
}
