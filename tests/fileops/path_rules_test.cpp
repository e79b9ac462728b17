// The small rules of the file operations: the parent of a folder, the meter's percentage of a
// copy and the backup name of a file.
#include "fileops/copy_file.h"
#include "frame/library_text.h"
#include "frame/pane_moves.h"

#include <gtest/gtest.h>

namespace filedeck {
namespace {

TEST(PathRules, TheParentOfAFolder) {
    EXPECT_EQ(parentFolder("C:\\DATA\\SUB\\"), "C:\\DATA\\");
    EXPECT_EQ(parentFolder("C:\\DATA\\"), "C:\\");
    EXPECT_EQ(parentFolder("C:\\"), "C:\\"); // a root has none
}

TEST(PathRules, TheMetersPercentageDropsTheRemainder) {
    EXPECT_EQ(copiedPercentage(32000, 64001), 49);
    EXPECT_EQ(copiedPercentage(64000, 64001), 99);
    // A file of 4 GB and more: the product does not overflow.
    const std::int64_t big = 5LL * 1024 * 1024 * 1024;
    EXPECT_EQ(copiedPercentage(big / 2, big), 50);
    EXPECT_EQ(copiedPercentage(0, 0), 100);
}

TEST(PathRules, BackupNames) {
    EXPECT_EQ(backupFileName("readme.txt"), "readme.bak");
    EXPECT_EQ(backupFileName("notes"), "notes.bak");
    EXPECT_EQ(backupFileName("web.idx.old"), "web.bak");
    EXPECT_EQ(backupFileName("Annual Report.docx"), "Annual Report.bak");
}

} // namespace
} // namespace filedeck
