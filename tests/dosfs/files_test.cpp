/*
 * Follows file handles from open or create through reading, writing and seeking to close, and
 * checks lastError() after failures. Handles index a table with a fixed number of places, numbered
 * from 5, and a closed number is given out again. Besides plain creation there are two careful
 * ways to make a file: createUnnamed with a later giveName, and createWhole, which does both in
 * one call. Host failures are simulated with injectFault, armed just before the call that should
 * meet them. Results are compared with the host files, so that a correct return value alone is not
 * enough.
 */
#include "kernel/dosfs/faults.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <cerrno>
#include <cstring>

using Files = TempDrive;

TEST_F(Files, CreateWriteReadSeekAndLength) {
    int handle = dos::create("C:\\WEB.IDX");
    // The numbers 0 to 4 belong to the standard DOS handles, so the first file gets at least 5.
    ASSERT_GE(handle, 5);
    // 240 letters and two line-end bytes make 242, so two records give a length of 484.
    std::string record = std::string(240, 'x') + "\r\n";
    EXPECT_EQ(dos::write(handle, record), 242);
    EXPECT_EQ(dos::write(handle, record), 242);
    EXPECT_EQ(dos::length(handle), 484);
    EXPECT_EQ(dos::seek(handle, 240, dos::Origin::Begin), 240);
    char buffer[4];
    EXPECT_EQ(dos::read(handle, buffer), 4);
    // Offset 240 is the line end of the first record, so the read runs over into the second one.
    EXPECT_EQ(std::string(buffer, 4), "\r\nxx");
    // Two bytes before 484 is 482; the first read takes those two, fewer than the buffer holds,
    // and the next finds the end.
    EXPECT_EQ(dos::seek(handle, -2, dos::Origin::End), 482);
    EXPECT_EQ(dos::read(handle, buffer), 2);
    EXPECT_EQ(dos::read(handle, buffer), 0);
    EXPECT_TRUE(dos::close(handle));
    EXPECT_EQ(readHost("WEB.IDX").size(), 484u);

    // create truncates
    handle = dos::create("c:\\web.idx");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(dos::length(handle), 0);
    dos::close(handle);
}

// The length an open found stays what it was; length() asks the host as it is now.
TEST_F(Files, LengthAtOpenIsTheLengthTheOpenFound) {
    makeFile("GROWS.TXT", "12345");
    int handle = dos::open("C:\\GROWS.TXT", dos::Access::Read);
    ASSERT_GE(handle, 5);
    writeHostFile(host("GROWS.TXT"), "1234567890"); // another program writes it meanwhile
    EXPECT_EQ(dos::lengthAtOpen(handle), 5);
    EXPECT_EQ(dos::length(handle), 10);
    dos::close(handle);

    int made = dos::create("C:\\NEW.TXT");
    ASSERT_GE(made, 5);
    EXPECT_EQ(dos::write(made, std::string("abc")), 3);
    // Recorded when the file was made, so the three bytes written since do not count.
    EXPECT_EQ(dos::lengthAtOpen(made), 0);
    dos::close(made);
    EXPECT_EQ(dos::lengthAtOpen(made), -1);
    EXPECT_EQ(dos::lastError(), dos::InvalidHandle);
}

// A file made without a name shows under it only once named; closed before, it leaves nothing.
TEST_F(Files, AnUnnamedFileShowsOnlyOnceNamed) {
    makeFolder("Out");
    // Both files exist at once without names; one is closed unnamed, to vanish, and the other is
    // named before its close.
    int dropped = dos::createUnnamed("C:\\OUT\\DROPPED.TXT");
    int kept = dos::createUnnamed("C:\\OUT\\Kept file.txt");
    ASSERT_GE(dropped, 0);
    ASSERT_GE(kept, 0);
    EXPECT_EQ(dos::write(dropped, std::string("dropped")), 7);
    EXPECT_EQ(dos::write(kept, std::string("kept")), 4);
    // The four bytes are written and the handle is open, yet a lookup by name finds nothing until
    // giveName.
    EXPECT_FALSE(dos::exists("C:\\OUT\\KEPT FILE.TXT"));
    EXPECT_TRUE(dos::close(dropped));
    ASSERT_TRUE(dos::giveName(kept));
    EXPECT_FALSE(dos::giveName(kept)); // named once
    EXPECT_EQ(dos::lastError(), dos::InvalidHandle);
    dos::FindData found;
    ASSERT_TRUE(dos::findFirst("C:\\OUT\\KEPT FILE.TXT", 0, found));
    EXPECT_EQ(found.size, 4u);
    // Naming does not move the file position, so this goes on after "kept" and gives 7 bytes.
    EXPECT_EQ(dos::write(kept, std::string(" on")), 3); // still open, now under its name
    EXPECT_TRUE(dos::close(kept));
    EXPECT_EQ(readHost("Out/Kept file.txt"), "kept on");
    // One entry means that the dropped file left nothing, not even under a temporary name.
    EXPECT_EQ(treeState(host("Out")).size(), 1u);

    // A name taken meanwhile is not overwritten.
    int late = dos::createUnnamed("C:\\OUT\\TAKEN.TXT");
    ASSERT_GE(late, 0);
    makeFile("Out/TAKEN.TXT", "first");
    EXPECT_FALSE(dos::giveName(late));
    EXPECT_EQ(dos::lastError(), dos::FileExists);
    EXPECT_TRUE(dos::close(late));
    EXPECT_EQ(readHost("Out/TAKEN.TXT"), "first");
    EXPECT_LT(dos::createUnnamed("C:\\NOFOLDER\\X.TXT"), 0);
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
}

// A file made whole shows under its name with all its bytes, or not at all.
TEST_F(Files, AWholeFileShowsWithAllItsBytesOrNotAtAll) {
    makeFolder("Out");
    const std::string bytes(5000, 'w');
    int made = dos::createWhole("C:\\OUT\\Whole file.txt", bytes);
    ASSERT_GE(made, 0);
    dos::FindData found;
    ASSERT_TRUE(dos::findFirst("C:\\OUT\\WHOLE FILE.TXT", 0, found));
    EXPECT_EQ(found.size, 5000u);
    // The position stands after the 5000 bytes, so this write appends and does not overwrite the
    // start.
    EXPECT_EQ(dos::write(made, std::string(" and more")), 9); // open for writing
    char first[4];
    EXPECT_EQ(dos::seek(made, 0, dos::Origin::Begin), 0);
    // The handle reads as well as writes.
    EXPECT_EQ(dos::read(made, first), 4);
    EXPECT_TRUE(dos::close(made));
    EXPECT_EQ(readHost("Out/Whole file.txt"), bytes + " and more");
    int empty = dos::createWhole("C:\\OUT\\EMPTY.TXT", std::string_view());
    ASSERT_GE(empty, 0);
    EXPECT_TRUE(dos::close(empty));
    EXPECT_EQ(readHost("Out/EMPTY.TXT"), "");

    // A name taken keeps its file; a disk that fills up leaves nothing under the name.
    EXPECT_LT(dos::createWhole("C:\\OUT\\whole file.txt", std::string_view("x")), 0);
    EXPECT_EQ(dos::lastError(), dos::FileExists);
    // The space runs out while the bytes are written, before the file has its name, so neither the
    // listing nor the host may show FULL.TXT.
    platform::dosfs::injectFault(platform::dosfs::HostCall::Write, ENOSPC);
    EXPECT_LT(dos::createWhole("C:\\OUT\\FULL.TXT", bytes), 0);
    EXPECT_EQ(dos::lastError(), dos::DiskFull);
    EXPECT_FALSE(dos::findFirst("C:\\OUT\\FULL.TXT", dos::AllEntries, found));
    EXPECT_FALSE(hostExists("Out/FULL.TXT"));
    // Whole file.txt and EMPTY.TXT; the refused and the failed call added nothing.
    EXPECT_EQ(treeState(host("Out")).size(), 2u);
    EXPECT_LT(dos::createWhole("C:\\NOFOLDER\\X.TXT", bytes), 0);
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
}

// Where the kernel refuses to link a file by its descriptor, its entry in /proc names it, for
// that file and every later one.
TEST_F(Files, AnUnnamedFileIsNamedThroughProcWhereItsDescriptorIsRefused) {
    makeFolder("Out");
    // Armed once, before the loop: the first file meets the refusal and the second must still get
    // its name afterwards.
    platform::dosfs::injectFault(platform::dosfs::HostCall::LinkByDescriptor, ENOENT);
    for (const char* name : {"FIRST.TXT", "SECOND.TXT"}) {
        SCOPED_TRACE(name);
        int handle = dos::createUnnamed(std::string("C:\\OUT\\") + name);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(dos::write(handle, std::string(name)), static_cast<std::int64_t>(strlen(name)));
        EXPECT_TRUE(dos::giveName(handle));
        EXPECT_TRUE(dos::close(handle));
        EXPECT_EQ(readHost(std::string("Out/") + name), name);
    }
    int late = dos::createUnnamed("C:\\OUT\\FIRST.TXT");
    ASSERT_GE(late, 0);
    // The way through /proc must also refuse a taken name, and the first file keeps its content.
    EXPECT_FALSE(dos::giveName(late));
    EXPECT_EQ(dos::lastError(), dos::FileExists);
    EXPECT_TRUE(dos::close(late));
    EXPECT_EQ(readHost("Out/FIRST.TXT"), "FIRST.TXT");
}

TEST_F(Files, HandlesAreSmallIntegersReusedAfterClose) {
    makeFile("a.txt", "a");
    int first = dos::open("C:\\A.TXT", dos::Access::Read);
    int second = dos::open("C:\\A.TXT", dos::Access::Read);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 6);
    dos::close(first);
    // The lowest free number is given out, although 6 is still open.
    EXPECT_EQ(dos::open("C:\\A.TXT", dos::Access::Read), 5);
}

TEST_F(Files, ABadHandleIsError6) {
    char buffer[1];
    // Covers a negative number, the reserved ones at both ends, 5 and 99, which are valid places
    // with no file open, and a number far beyond the table.
    for (int handle : {-1, 0, 4, 5, 99, 100000}) {
        EXPECT_EQ(dos::read(handle, buffer), -1);
        EXPECT_EQ(dos::lastError(), dos::InvalidHandle);
        EXPECT_EQ(dos::write(handle, std::string("x")), -1);
        EXPECT_EQ(dos::seek(handle, 0, dos::Origin::Begin), -1);
        EXPECT_EQ(dos::length(handle), -1);
        EXPECT_EQ(dos::lengthAtOpen(handle), -1);
        EXPECT_FALSE(dos::close(handle));
        EXPECT_EQ(dos::lastError(), dos::InvalidHandle);
    }
}

TEST_F(Files, OpeningWhatIsNoFile) {
    makeFolder("Sub");
    // A folder exists, so the answer is access denied and not file not found; the root, which has
    // no name of its own, is treated alike.
    EXPECT_EQ(dos::open("C:\\SUB", dos::Access::Read), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_EQ(dos::open("C:\\", dos::Access::Read), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_EQ(dos::open("C:\\MISSING.TXT", dos::Access::Read), -1);
    EXPECT_EQ(dos::lastError(), dos::FileNotFound);
    EXPECT_EQ(dos::create("C:\\NOFOLDER\\NEW.TXT"), -1);
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
}

TEST_F(Files, CreateNewRefusesAnExistingFile) {
    makeFile("a.txt", "keep");
    EXPECT_EQ(dos::createNew("C:\\A.TXT"), -1);
    EXPECT_EQ(dos::lastError(), dos::FileExists);
    EXPECT_EQ(readHost("a.txt"), "keep");
    // The attribute protects the name from later opens for writing, but the handle that made the
    // file may still fill it.
    int handle = dos::createNew("C:\\B.TXT", dos::ReadOnly);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(dos::write(handle, std::string("ok")), 2); // the new handle still writes
    dos::close(handle);
    // Archive was not asked for; it is added to a newly made file.
    EXPECT_EQ(dos::getAttributes("C:\\B.TXT"), std::optional<BYTE>(dos::ReadOnly | dos::Archive));
}

TEST_F(Files, WritingToAFullDiskIsError39) {
    int handle = dos::create("C:\\BIG.DAT");
    ASSERT_GE(handle, 0);
    platform::dosfs::injectFault(platform::dosfs::HostCall::Write, ENOSPC);
    EXPECT_EQ(dos::write(handle, std::string(1000, 'x')), -1);
    EXPECT_EQ(dos::lastError(), dos::DiskFull);
    EXPECT_STREQ(dos::errorText(dos::DiskFull), "Disk full");
    // The fault hits one write only. The handle survives the failure, so a program can go on once
    // there is room.
    EXPECT_EQ(dos::write(handle, std::string("after")), 5);
    dos::close(handle);
}

TEST_F(Files, HostFailuresOfOpenAndRead) {
    makeFile("a.txt", "abc");
    // Each fault is used up by one open, so the third open below succeeds on the same file.
    platform::dosfs::injectFault(platform::dosfs::HostCall::Open, EACCES);
    EXPECT_EQ(dos::open("C:\\A.TXT", dos::Access::Read), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    platform::dosfs::injectFault(platform::dosfs::HostCall::Open, EMFILE);
    EXPECT_EQ(dos::open("C:\\A.TXT", dos::Access::Read), -1);
    EXPECT_EQ(dos::lastError(), dos::TooManyOpenFiles);
    int handle = dos::open("C:\\A.TXT", dos::Access::Read);
    platform::dosfs::injectFault(platform::dosfs::HostCall::Read, EIO);
    char buffer[3];
    EXPECT_EQ(dos::read(handle, buffer), -1);
    EXPECT_EQ(dos::lastError(), dos::ReadFault);
}

TEST_F(Files, TheTableHasRoomFor250Files) {
    makeFile("a.txt");
    int last = -1;
    for (int i = 0; i < 250; ++i) {
        last = dos::open("C:\\A.TXT", dos::Access::Read);
        ASSERT_GE(last, 0) << i;
    }
    // 250 places numbered from 5 end at 254; the next open finds no place and fails without
    // disturbing the others.
    EXPECT_EQ(last, 254);
    EXPECT_EQ(dos::open("C:\\A.TXT", dos::Access::Read), -1);
    EXPECT_EQ(dos::lastError(), dos::TooManyOpenFiles);
    dos::closeAll();
    // After closeAll the numbering starts again at the first place.
    EXPECT_EQ(dos::open("C:\\A.TXT", dos::Access::Read), 5);
}

TEST_F(Files, AHandleUsedAgainstItsAccessIsError5) {
    makeFile("a.txt", "abc");
    // Access belongs to the handle, not to the file: two handles to one file each refuse what they
    // were not opened for.
    int reading = dos::open("C:\\A.TXT", dos::Access::Read);
    int writing = dos::open("C:\\A.TXT", dos::Access::Write);
    ASSERT_GE(reading, 0);
    ASSERT_GE(writing, 0);
    char buffer[4];
    EXPECT_EQ(dos::read(writing, buffer), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_EQ(dos::write(reading, std::string("x")), -1);
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    // The refused write neither moved the position nor changed the file, so three bytes are read
    // from the start. Opening for writing did not empty it either.
    EXPECT_EQ(dos::read(reading, buffer), 3);
    EXPECT_EQ(readHost("a.txt"), "abc");
}
