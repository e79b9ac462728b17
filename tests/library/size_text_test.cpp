// The short size text and the drive grid's button styles.
#include "frame/drive_buttons.h"
#include "frame/size_text.h"
#include "win/controls.h"
#include "win/user.h"

#include <gtest/gtest.h>

namespace filedeck {
namespace {

struct SizeCase {
    const char* name;
    std::int64_t bytes;
    const char* text;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

// Bytes are divided by 1024 and the fraction dropped, so 1023 gives 0K and 2000000, about 1953.1K,
// gives 1953K. Up to 3000K the text stays in K; 3073024 bytes are 3001K and go to M, where 2.93 is
// cut to 2.
const SizeCase sizeCases[] = {
    {"Nothing", 0, "0K"},
    {"UnderOneK", 1023, "0K"},
    {"OneMegabyteInK", 1024 * 1024, "1024K"},
    {"TwoMillion", 2000000, "1953K"},
    {"ThreeThousandKStaysInK", 3072000, "3000K"},
    {"ThreeThousandAndOneKGoesToM", 3073024, "2M"},
    {"FiveGigabytes", 5LL * 1024 * 1024 * 1024, "5120M"},
    {"EightyGigabytesFree", 80LL * 1000 * 1000 * 1000, "76293M"},
    {"Negative", -2048, "-2K"},
};

class SizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeText, ReadsAsTheShortForm) {
    EXPECT_EQ(sizeText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bytes, SizeText, ::testing::ValuesIn(sizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DriveButtons, OnlyDrivesOfTheMaskAreEnabledAndTheDefaultIsTheDefaultButton) {
    // Bit 0 is A, so this mask holds A, C and D; the styles are indexed the same way, with Q at
    // 16.
    const std::uint32_t aCd = 1u << 0 | 1u << 2 | 1u << 3;
    const auto styles = driveButtonStyles(aCd, 'C');
    EXPECT_EQ(styles[0], BS_PUSHBUTTON | WS_TABSTOP);                // A
    EXPECT_EQ(styles[1], BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED);  // B
    EXPECT_EQ(styles[2], BS_DEFPUSHBUTTON | WS_TABSTOP);             // C
    EXPECT_EQ(styles[3], BS_PUSHBUTTON | WS_TABSTOP);                // D
    EXPECT_EQ(styles[16], BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED); // Q
}

TEST(DriveButtons, TheDefaultDriveIsTheDefaultButtonEvenWithoutADrive) {
    const auto styles = driveButtonStyles(1u << 2, 'Q');
    // Q is not in the mask, yet WS_DISABLED is absent: being the default outweighs the missing
    // drive.
    EXPECT_EQ(styles[16], BS_DEFPUSHBUTTON | WS_TABSTOP);
    EXPECT_EQ(styles[2], BS_PUSHBUTTON | WS_TABSTOP);
}

// Drive cells count from 1 for A. Columns start at 10 and lie 36 apart, rows start at 20 and lie
// 50 apart: cell 26 is row 3, column 5 counted from 0, so left is 10 + 180 and top is 20 + 150.
TEST(DriveButtons, TheGridHasSevenCellsARow) {
    EXPECT_EQ(driveButtonCell(1).left, 46); // A, next to "Choose"
    EXPECT_EQ(driveButtonCell(1).top, 20);
    EXPECT_EQ(driveButtonCell(7).left, 10); // G opens the second row
    EXPECT_EQ(driveButtonCell(7).top, 70);
    EXPECT_EQ(driveButtonCell(26).left, 190); // Z, beside Cancel
    EXPECT_EQ(driveButtonCell(26).top, 170);
}

} // namespace
} // namespace filedeck
