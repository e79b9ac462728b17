// The DOS device names: NUL swallows and reads empty, LPT1 and PRN reach the installed
// printer port (error 5 without one), CON, AUX and COM1 to COM4 are refused; none of them
// ever becomes a host file.
#include "temp_drive.h"
#include "win/dos.h"

#include <filesystem>
#include <map>

namespace {

// The port's callbacks capture nothing, so what they record lives here; SetUp resets both, or one
// test's output would count in the next.
std::string printed;
int portOpens = 0;

// Builds a port from three callbacks: the first counts opens, the second appends the bytes it gets
// to printed, and the last just reports success. Tests can so tell how often the port was opened
// and what reached it.
dos::PrinterPort testPort() {
    return {[] {
                ++portOpens;
                return true;
            },
            [](const char* bytes, std::size_t count) {
                printed.append(bytes, count);
                return true;
            },
            [] { return true; }};
}

// Data is the one entry a test starts with, so a hostEntries() result of 1 means that no device
// name left a file or folder behind.
class Devices : public TempDrive {
  protected:
    void SetUp() override {
        TempDrive::SetUp();
        makeFolder("Data");
        printed.clear();
        portOpens = 0;
    }
    void TearDown() override {
        // The installed port outlives a test, so it is taken out here; the refusal test relies on
        // starting without one.
        dos::setPrinterPort({});
        TempDrive::TearDown();
    }
    // Counts files and folders at every depth below root, but not root itself, so a stray file
    // inside Data is noticed too.
    std::size_t hostEntries() {
        std::size_t count = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(root);
             it != std::filesystem::recursive_directory_iterator(); ++it)
            ++count;
        return count;
    }
};

TEST_F(Devices, NulSwallowsWritesAndReadsEmptyInAnyFolderWithAnyExtension) {
    for (const char* path : {"NUL", "C:\\NUL", "c:\\data\\nul.txt", "C:\\DATA\\NUL.", "Nul.Idx",
                             "C:\\DATA\\NUL  ", "C:NUL", "c:/data/Nul"}) {
        SCOPED_TRACE(path);
        int handle = dos::create(path);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(dos::write(handle, std::string("swallowed")), 9);
        EXPECT_EQ(dos::read(handle, std::span<char>()), 0);
        EXPECT_EQ(dos::length(handle), 0);
        EXPECT_TRUE(dos::close(handle));
        handle = dos::open(path, dos::Access::Read);
        ASSERT_GE(handle, 0);
        char buffer[4];
        // This buffer has room for four bytes, so 0 means end of file and not an empty request as
        // in the read above.
        EXPECT_EQ(dos::read(handle, buffer), 0);
        dos::close(handle);
    }
    EXPECT_EQ(hostEntries(), 1u); // Data alone
}

TEST_F(Devices, NulNeedsItsFolderToExist) {
    // The folder is looked up although the device needs none: NUL in a missing folder gives a path
    // error, not a handle.
    EXPECT_EQ(dos::open("C:\\NOPE\\NUL", dos::Access::Read), -1);
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
}

TEST_F(Devices, ThePrinterPortIsRefusedUntilOneIsInstalled) {
    for (const char* path : {"LPT1", "PRN", "C:\\DATA\\lpt1.txt"}) {
        EXPECT_EQ(dos::create(path), -1) << path;
        EXPECT_EQ(dos::lastError(), dos::AccessDenied) << path;
    }
    dos::setPrinterPort(testPort());
    int handle = dos::open("LPT1", dos::Access::Write);
    ASSERT_GE(handle, 0);
    // The escape ends at @, which is no hex digit, so the text is one ESC byte, @ and four
    // letters: 6 bytes.
    EXPECT_EQ(dos::write(handle, std::string("\x1B@item")), 6);
    char buffer[4];
    EXPECT_EQ(dos::read(handle, buffer), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_TRUE(dos::close(handle));
    handle = dos::create("C:\\DATA\\PRN.TXT");
    ASSERT_GE(handle, 0);
    dos::write(handle, std::string("!"));
    dos::close(handle);
    // The port's name as programs spell it, with its colon.
    handle = dos::create("lpt1:");
    ASSERT_GE(handle, 0);
    dos::write(handle, std::string("?"));
    dos::close(handle);
    // Three handles wrote in turn, 6 bytes, then one, then one; opening and closing add nothing of
    // their own.
    EXPECT_EQ(printed, "\x1B@item!?");
    // One open for each handle obtained: LPT1, PRN.TXT and lpt1:. The refused calls came before
    // the port was installed and are not counted.
    EXPECT_EQ(portOpens, 3);
    EXPECT_EQ(hostEntries(), 1u);
    // A call that makes whole files only opens no device.
    for (const char* path : {"LPT1", "prn.txt", "lpt1:", "C:\\DATA\\NUL.TXT", "nul", "CON"}) {
        // Even NUL is refused here, though create accepts it, and the printer names fail with a
        // port installed.
        EXPECT_EQ(dos::createWhole(path, std::string_view("bytes")), -1) << path;
        EXPECT_EQ(dos::lastError(), dos::AccessDenied) << path;
    }
    EXPECT_EQ(portOpens, 3);
    // NULL has one letter more than the device name, so this is an ordinary file and the second
    // host entry beside Data.
    EXPECT_GE(dos::createWhole("C:\\DATA\\NULL.TXT", std::string_view("bytes")), 0);
    dos::closeAll();
    EXPECT_EQ(hostEntries(), 2u);
}

TEST_F(Devices, ConAuxAndComPortsAreRefusedAndNoDeviceNameBecomesAHostEntry) {
    for (const char* name : {"CON", "AUX", "COM1", "COM2", "COM3", "com4.log"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dos::create(name), -1);
        EXPECT_EQ(dos::lastError(), dos::AccessDenied);
        EXPECT_EQ(dos::open(name, dos::Access::Read), -1);
        EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    }
    for (const char* name : {"NUL", "PRN", "CON", "C:\\DATA\\AUX.TXT"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(dos::makeFolder(name));
        EXPECT_EQ(dos::lastError(), dos::AccessDenied);
        // The source folder exists, so it is the new name that is refused; Data must still be
        // there for the final count.
        EXPECT_FALSE(dos::rename("C:\\DATA", name));
        EXPECT_FALSE(dos::remove(name));
        EXPECT_FALSE(dos::setAttributes(name, dos::ReadOnly));
    }
    EXPECT_GE(dos::createNew("COM5"), 0); // not a device: a file
    dos::closeAll();
    EXPECT_TRUE(hostExists("COM5"));
    EXPECT_EQ(hostEntries(), 2u);
}

// The host allows files named like devices ("aux.c" is a common one); DOS takes the name for
// the device in any folder, so such a file is reached by its alias alone.
TEST_F(Devices, HostFilesNamedLikeDevicesAreReachedByTheirAliases) {
    makeFile("Data/aux.c", "source");
    makeFile("Data/NUL.TXT", "notes");
    std::map<std::string, std::string> listed;
    dos::FindData found;
    for (bool more = dos::findFirst("C:\\DATA\\*.*", 0, found); more; more = dos::findNext(found))
        listed[found.shortName] = found.longName;
    EXPECT_EQ(listed,
              (std::map<std::string, std::string>{{"AUX~1.C", "aux.c"}, {"NUL~1.TXT", "NUL.TXT"}}));
    // The name alone decides: a host file called aux.c exists, yet the path means the device,
    // while its alias does not.
    EXPECT_TRUE(dos::isDevice("C:\\DATA\\aux.c"));
    EXPECT_FALSE(dos::isDevice("C:\\DATA\\AUX~1.C"));
    const int handle = dos::open("C:\\DATA\\AUX~1.C", dos::Access::Read);
    ASSERT_GE(handle, 0);
    char buffer[16];
    EXPECT_EQ(dos::read(handle, buffer), 6);
    dos::close(handle);
    const int nul = dos::open("C:\\DATA\\NUL.TXT", dos::Access::Read); // the device
    ASSERT_GE(nul, 0);
    // The host file of this name holds five bytes, so reading 0 shows that the device was opened
    // and not the file.
    EXPECT_EQ(dos::read(nul, buffer), 0);
    dos::close(nul);
    EXPECT_TRUE(dos::remove("C:\\DATA\\NUL~1.TXT"));
    EXPECT_FALSE(hostExists("Data/NUL.TXT"));
    EXPECT_EQ(readHost("Data/aux.c"), "source");
}

} // namespace
