/*
 * Checks the profile strings, whose printer entry is built from the PRINTER environment variable,
 * and the printer port calls. The variable belongs to the whole process, so tests that read the
 * entry set it first. The port tests depend on the scenario: with a capture the port is ready and
 * can be opened, written and closed in that order, and without one it refuses to open.
 */
#include "platform/scenario.h"
#include "win/bios.h"
#include "win/kernel.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(Profile, DeviceEntryNamesThePrinterFromTheEnvironment) {
    setenv("PRINTER", "LaserJet_4", 1);
    char buffer[64];
    int n = GetProfileString("windows", "device", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "LaserJet_4,CUPS,LPT1:");
    // The length leaves out the terminator: 10 for the name, 6 for ",CUPS," and 5 for "LPT1:" make
    // 21.
    EXPECT_EQ(n, 21);
    // Section and key names are not case-sensitive.
    GetProfileString("Windows", "DEVICE", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "LaserJet_4,CUPS,LPT1:");
}

TEST(Profile, ANameCannotBreakTheEntryApart) {
    // Commas separate the three parts of the entry, so a comma or line break inside the name is
    // dropped.
    setenv("PRINTER", "evil,name\n", 1);
    char buffer[64];
    GetProfileString("windows", "device", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "evilname,CUPS,LPT1:");
}

TEST(Profile, ShortBuffersAreNeverOverrun) {
    setenv("PRINTER", "LaserJet_4", 1);
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // A size of 5 leaves room for four characters and the terminator, which lands in buffer[4];
    // buffer[5] must keep its filler.
    EXPECT_EQ(GetProfileString("windows", "device", "", buffer, 5), 4);
    EXPECT_STREQ(buffer, "Lase");
    EXPECT_EQ(buffer[5], '#');
    // A size of 1 holds only the terminator, so the result is an empty string of length 0.
    EXPECT_EQ(GetProfileString("windows", "device", "", buffer, 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'a'); // untouched from before
    EXPECT_EQ(GetProfileString("windows", "device", "", buffer, 0), 0);
    EXPECT_EQ(GetProfileString("windows", "device", "", nullptr, 10), 0);
}

TEST(Profile, OtherEntriesGiveTheDefault) {
    char buffer[16];
    EXPECT_EQ(GetProfileString("intl", "sCountry", "none", buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "none");
    // A null default has no expected text here; the call only has to return.
    GetProfileString("windows", "device", nullptr, buffer, sizeof buffer);
    EXPECT_EQ(GetProfileInt("windows", "Beep", 1), 1u);
}

TEST(Profile, APortWiredToAFileIsReady) {
    platform::Scenario scenario; // the "lpt1:" output goes to its capture file
    BYTE status = biosPrinterStatus(0);
    EXPECT_TRUE(status & PRINTER_SELECTED);
    EXPECT_TRUE(status & PRINTER_NOT_BUSY);
    EXPECT_FALSE(biosPrinterStatus(1) & PRINTER_SELECTED);
    EXPECT_FALSE(biosPrinterStatus(3) & PRINTER_NOT_BUSY);

    ASSERT_TRUE(biosLptOpen());
    // The length is 8: escape, "@", the five letters and the form feed.
    EXPECT_TRUE(biosLptWrite("\x1b@Hello\f", 8));
    EXPECT_TRUE(biosLptClose());
    EXPECT_EQ(scenario.printedToLpt(), "\x1b@Hello\f");
    EXPECT_FALSE(biosLptWrite("late", 4)); // closed
    EXPECT_FALSE(biosLptClose());
}

// The scenario's CUPS server is a socket where nothing listens: no destination exists, even
// one that $PRINTER names.
TEST(Profile, WithoutAPrinterThePortIsNotReady) {
    platform::ScenarioSetup setup;
    setup.lpt1Capture = false;
    platform::Scenario scenario(setup);
    setenv("PRINTER", "LaserJet_4", 1);
    BYTE status = biosPrinterStatus(0);
    EXPECT_FALSE(status & PRINTER_SELECTED);
    EXPECT_FALSE(status & PRINTER_NOT_BUSY);
    EXPECT_FALSE(biosLptOpen());
    unsetenv("PRINTER");
    char buffer[16] = "unchanged";
    // The entry is empty once the variable is gone, and the old buffer content has to be
    // overwritten.
    GetProfileString("windows", "device", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

} // namespace
