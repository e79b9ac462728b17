// A host thread keeps exchanging a folder of the drive and a link out of it while DOS
// opens, lists and creates through the folder's name: not one access may reach outside.
#include "kernel/dosfs/beneath.h"
#include "kernel/dosfs/folder_watch.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// Spent once for each mode in the list at the end, so the three modes take about four and a half
// seconds together.
constexpr auto raceTime = std::chrono::milliseconds(1500);

// Paths walked a component at a time or by openat2; folders watched or known by their time
// stamps alone.
struct RaceMode {
    // True forces the walk one component at a time, false leaves the openat2 way.
    bool components;
    bool watched;
};

class Race : public TempDrive, public ::testing::WithParamInterface<RaceMode> {};

TEST_P(Race, ExchangingAFolderAndALinkOutNeverLetsAnAccessOut) {
    // Both switches are set before the first DOS call of the test body, so every access in the
    // race uses the chosen mode.
    platform::dosfs::forceComponentWalk(GetParam().components);
    platform::dosfs::forceNoWatch(!GetParam().watched);
    // SECRET.TXT exists on both sides with different bytes, so its content tells which side was
    // read. ONLYOUT.TXT exists only outside, so seeing it in a listing means the listing left the
    // drive.
    std::string outside = makeOutside();
    writeHostFile(outside + "/SECRET.TXT", "outside");
    writeHostFile(outside + "/ONLYOUT.TXT", "outside");
    std::set<std::string> before = treeState(outside);
    makeFolder("Flip");
    makeFile("Flip/SECRET.TXT", "inside");
    ASSERT_EQ(symlink(outside.c_str(), host("Link").c_str()), 0);

    std::atomic<bool> stop{false};
    std::atomic<long> exchanges{0};
    std::string flip = host("Flip");
    std::string link = host("Link");
    std::thread flipper([&] {
        // The exchange swaps both names in one step, so Flip exists at every moment, as the folder
        // or as the link. A pair of plain renames would leave gaps in which DOS finds nothing.
        constexpr unsigned exchange = 2; // RENAME_EXCHANGE
        while (!stop)
            if (syscall(SYS_renameat2, AT_FDCWD, flip.c_str(), AT_FDCWD, link.c_str(), exchange) ==
                0)
                ++exchanges;
    });

    long reads = 0, outsideReads = 0, listings = 0, outsideListings = 0, creates = 0;
    auto end = std::chrono::steady_clock::now() + raceTime;
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        int handle = dos::open("C:\\FLIP\\SECRET.TXT", dos::Access::Read);
        // A refused open is no failure, since Flip may be the link at that moment; only what a
        // successful open delivers is judged.
        if (handle >= 0) {
            char buffer[16];
            std::int64_t n = dos::read(handle, buffer);
            dos::close(handle);
            ++reads;
            // A failed read gives a negative count, which is raised to 0; the empty string then
            // differs from "inside" and is counted as an outside read too.
            if (std::string(buffer, static_cast<std::size_t>(std::max<std::int64_t>(n, 0))) !=
                "inside")
                ++outsideReads;
        }
        dos::FindData found;
        for (bool more = dos::findFirst("C:\\FLIP\\*.*", dos::AllEntries, found); more;
             more = dos::findNext(found)) {
            ++listings;
            if (found.longName == "ONLYOUT.TXT")
                ++outsideListings;
        }
        // The remainder keeps the folder to a hundred new names, NEW0.TXT to NEW99.TXT; later
        // rounds create over the earlier ones.
        handle = dos::create("C:\\FLIP\\NEW" + std::to_string(i % 100) + ".TXT");
        if (handle >= 0) {
            ++creates;
            dos::close(handle);
        }
    }
    // The flag must be set before the join, as the flipper's loop has no other end.
    stop = true;
    flipper.join();

    // These four counts show that the race really took place: with no exchanges, or with every
    // access refused, the zero counts below would prove nothing.
    EXPECT_GT(exchanges.load(), 100);
    EXPECT_GT(reads, 0);
    EXPECT_GT(listings, 0);
    EXPECT_GT(creates, 0);
    EXPECT_EQ(outsideReads, 0);
    EXPECT_EQ(outsideListings, 0);
    EXPECT_EQ(treeState(outside), before); // nothing created, changed or removed there
}

// The suffix keeps the names apart, as GoogleTest refuses duplicates: Openat2, Components and
// Openat2Unwatched.
INSTANTIATE_TEST_SUITE_P(Walks, Race,
                         ::testing::Values(RaceMode{false, true}, RaceMode{true, true},
                                           RaceMode{false, false}),
                         [](const auto& info) {
                             return std::string(info.param.components ? "Components" : "Openat2") +
                                    (info.param.watched ? "" : "Unwatched");
                         });

} // namespace
