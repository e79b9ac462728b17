// The printer port: its BIOS status from the CUPS default destination, and "lpt1:" as one raw
// job sent when the device closes, or bytes appended to the host file it is wired to.
#include "print_fixture.h"

#include "win/bios.h"
#include "win/kernel.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace printing {
namespace {

bool ready() {
    BYTE status = biosPrinterStatus(0);
    return (status & PRINTER_SELECTED) && (status & PRINTER_NOT_BUSY);
}

bool send(std::string_view bytes) {
    return biosLptOpen() && biosLptWrite(bytes.data(), static_cast<DWORD>(bytes.size())) &&
           biosLptClose();
}

// Every byte value, control codes and the zero byte included.
std::string everyByte() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

class LptPort : public PrivateCups {
  protected:
    void SetUp() override {
        PrivateCups::SetUp();
        platform::setLptCapture("");
    }
};

TEST_F(LptPort, BytesGoAsOneRawJobWhenTheDeviceCloses) {
    ASSERT_TRUE(ready());
    const std::string bytes = "\x1b@\x1bP\x1bl\x08" + everyByte() + "\f\a\x1b@";
    ASSERT_TRUE(biosLptOpen());
    EXPECT_FALSE(biosLptOpen()) << "one writer at a time";
    ASSERT_TRUE(biosLptWrite(bytes.data(), 10));
    ASSERT_TRUE(biosLptWrite(bytes.data() + 10, static_cast<DWORD>(bytes.size() - 10)));
    EXPECT_TRUE(cups.jobs("Desk").empty());
    ASSERT_TRUE(biosLptClose());
    auto jobs = cups.waitForJobs("Desk", 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].bytes, bytes);
    EXPECT_EQ(jobs[0].title, "LPT1");
    EXPECT_FALSE(biosLptWrite("late", 4));
    EXPECT_FALSE(biosLptClose());
}

TEST_F(LptPort, OnlyPortZeroHasAPrinter) {
    for (int port : {1, 2, 3})
        EXPECT_FALSE(biosPrinterStatus(port) & PRINTER_SELECTED) << port;
}

TEST_F(LptPort, APrinterThatRefusesJobsIsNotReady) {
    ASSERT_TRUE(cups.reject("Desk"));
    EXPECT_FALSE(biosPrinterStatus(0) & PRINTER_SELECTED);
    EXPECT_FALSE(biosPrinterStatus(0) & PRINTER_NOT_BUSY);
    EXPECT_FALSE(biosLptOpen());
}

TEST_F(LptPort, WithoutADefaultDestinationThePortIsNotReady) {
    ASSERT_TRUE(cups.remove("Desk"));
    EXPECT_FALSE(ready());
    EXPECT_FALSE(biosLptOpen());
    char entry[32] = "unchanged";
    GetProfileString("windows", "device", "", entry, sizeof entry);
    EXPECT_STREQ(entry, "");
}

TEST_F(LptPort, ALostDestinationFailsTheCloseAndLeavesNoJob) {
    ASSERT_TRUE(biosLptOpen());
    ASSERT_TRUE(biosLptWrite("File #1\r\n", 9));
    ASSERT_TRUE(cups.remove("Desk"));
    EXPECT_FALSE(biosLptClose());
    EXPECT_EQ(cups.pending(), "");
}

// No daemon needed: the port wired to a host file (--lpt1 PATH).
TEST(LptPortFile, AHostFileTakesEachCloseWhole) {
    char folder[] = "/tmp/lpt1-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/printer.prn";
    platform::setLptCapture(file);
    EXPECT_TRUE(ready());
    ASSERT_TRUE(send("first\f"));
    ASSERT_TRUE(send(everyByte()));
    ASSERT_TRUE(biosLptOpen());
    ASSERT_TRUE(biosLptClose()); // nothing written, nothing added
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "first\f" + everyByte());

    // A path that cannot be written fails at open, before anything is asked or printed.
    platform::setLptCapture(folder);
    EXPECT_FALSE(biosLptOpen());
    platform::setLptCapture("");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace printing
