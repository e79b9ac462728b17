/*
 * Checks that the file trace channel logs successful DOS file calls with full paths and stays
 * silent for failed ones. The fixture maps the drive first and clears the trace last, so each test
 * starts with no lines.
 */
#include "platform/trace.h"
#include "temp_drive.h"
#include "win/dos.h"

class Trace : public TempDrive {
  protected:
    void SetUp() override {
        TempDrive::SetUp();
        platform::traceEnable(static_cast<unsigned>(platform::TraceChannel::File));
        platform::traceKeepLines(true);
        platform::traceClear();
    }
};

TEST_F(Trace, FileEventsAreLoggedWithDosPaths) {
    makeFolder("Data");
    ASSERT_TRUE(dos::setCurrentFolder("C:\\DATA"));
    int handle = dos::create("web.idx");
    dos::write(handle, std::string(242, 'x'));
    dos::close(handle);
    handle = dos::open("WEB.IDX", dos::Access::Read);
    dos::close(handle);
    dos::rename("web.idx", "web.bak");
    dos::remove("C:\\DATA\\WEB.BAK");
    dos::makeFolder("New");
    dos::removeFolder("new");
    // Paths gain the drive and current folder but keep the caller's spelling, so web.idx and
    // WEB.IDX both appear for one file. Closing logs nothing. The trace doubles backslashes, hence
    // four in these literals.
    EXPECT_EQ(
        platform::traceLines(),
        (std::vector<std::string>{
            "file: create \"C:\\\\DATA\\\\web.idx\"",
            "file: write \"C:\\\\DATA\\\\web.idx\" 242 bytes",
            "file: open \"C:\\\\DATA\\\\WEB.IDX\" (read)",
            "file: rename \"C:\\\\DATA\\\\web.idx\" to \"C:\\\\DATA\\\\web.bak\"",
            "file: delete \"C:\\\\DATA\\\\WEB.BAK\"", "file: make folder \"C:\\\\DATA\\\\New\"",
            "file: remove folder \"C:\\\\DATA\\\\new\""}));
}

TEST_F(Trace, FailedCallsLogNothing) {
    dos::open("C:\\MISSING", dos::Access::Read);
    dos::remove("C:\\MISSING");
    EXPECT_TRUE(platform::traceLines().empty());
}
