// A hostile host tree: links and renames made on the host (or by DOS calls) between DOS
// calls must never let a DOS call read, list, write, delete or change anything outside
// the drive. Each case runs with openat2 and with the walk of single components.
#include "kernel/dosfs/beneath.h"
#include "kernel/dosfs/folder_watch.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <cstdio>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How paths are walked, and whether folders are watched or known by their time stamps alone.
enum class Walk { Openat2, Components, Unwatched };

// The text becomes part of the test names, so it has to consist of letters, digits or underscores.
const char* walkName(Walk walk) {
    switch (walk) {
    case Walk::Openat2:
        return "Openat2";
    case Walk::Components:
        return "Components";
    case Walk::Unwatched:
        return "Unwatched";
    }
    return "";
}

// Sets both switches on each call, so that nothing is left over from the previous case. Unwatched
// changes only how folders are tracked and does not force the component walk.
void useWalk(Walk walk) {
    platform::dosfs::forceComponentWalk(walk == Walk::Components);
    platform::dosfs::forceNoWatch(walk == Walk::Unwatched);
}

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Walk.
void PrintTo(Walk walk, std::ostream* out) {
    *out << walkName(walk);
}

// One DOS call; true when it succeeded.
struct Call {
    const char* name;
    std::function<bool()> run;
};

// Closes the handle on success. On failure it makes no further call, so lastError still tells why
// the open failed.
bool opened(int handle) {
    if (handle < 0)
        return false;
    dos::close(handle);
    return true;
}

// The search is closed even when it found nothing. Callers read lastError afterwards, so findClose
// has to leave a failed search's error in place.
bool found(const std::string& pattern) {
    dos::FindData data;
    bool any = dos::findFirst(pattern, dos::AllEntries, data);
    dos::findClose(data);
    return any;
}

// Every kind of call on a folder that must not be reached, its names taken from inside it.
std::vector<Call> callsInside(const std::string& folder) {
    // An empty folder gives bare names, which are looked up in the current folder. The lambdas run
    // after this function has returned, so they capture the strings by value.
    std::string f = folder.empty() ? "" : folder + "\\";
    // SECRET.TXT and SUB exist in the outside folder, so a call that got through would succeed and
    // be noticed, not fail for want of an entry.
    return {
        {"open", [=] { return opened(dos::open(f + "SECRET.TXT", dos::Access::Read)); }},
        {"open for writing",
         [=] { return opened(dos::open(f + "SECRET.TXT", dos::Access::Write)); }},
        {"create over", [=] { return opened(dos::create(f + "SECRET.TXT")); }},
        {"create", [=] { return opened(dos::create(f + "NEW.TXT")); }},
        {"create unnamed", [=] { return opened(dos::createUnnamed(f + "NEW.TXT")); }},
        {"create new", [=] { return opened(dos::createNew(f + "NEW2.TXT")); }},
        {"list", [=] { return found(f + "*.*"); }},
        {"find one", [=] { return found(f + "SECRET.TXT"); }},
        {"long search",
         [=] {
             // The Win32 search is covered as well, and its failure is read through dos::lastError
             // like the others. FindClose runs only for a valid handle.
             WIN32_FIND_DATA data;
             HANDLE search = FindFirstFile((f + "*").c_str(), &data);
             return search != INVALID_HANDLE_VALUE && FindClose(search);
         }},
        {"remove", [=] { return dos::remove(f + "SECRET.TXT"); }},
        {"remove folder", [=] { return dos::removeFolder(f + "SUB"); }},
        {"make folder", [=] { return dos::makeFolder(f + "MADE"); }},
        {"rename", [=] { return dos::rename(f + "SECRET.TXT", f + "MOVED.TXT"); }},
        {"attributes", [=] { return dos::getAttributes(f + "SECRET.TXT").has_value(); }},
        {"set attributes", [=] { return dos::setAttributes(f + "SECRET.TXT", dos::ReadOnly); }},
        {"set folder attributes",
         [=] { return dos::setAttributes(f.empty() ? "." : folder, dos::ReadOnly); }},
        {"host path", [=] { return dos::hostPath(f.empty() ? "." : folder).has_value(); }},
        {"host path of a file", [=] { return dos::hostPath(f + "SECRET.TXT").has_value(); }},
    };
}

class Containment : public TempDrive, public ::testing::WithParamInterface<Walk> {
  protected:
    // The snapshot is taken last, so that it includes the files made here. Anything that differs
    // later was changed by a test's calls.
    void SetUp() override {
        TempDrive::SetUp();
        useWalk(GetParam());
        outside = makeOutside();
        writeHostFile(outside + "/SECRET.TXT", "outside");
        ASSERT_EQ(mkdir((outside + "/SUB").c_str(), 0755), 0);
        writeHostFile(outside + "/SUB/deep.txt", "outside");
        before = treeState(outside);
    }

    // Every call fails as DOS fails for what it may not reach, and the outside is as it was.
    void expectRefused(const std::vector<Call>& calls) {
        // The error is read before any other DOS call. FileNotFound is not accepted: it would mean
        // that the call had entered the folder and looked for the name there.
        for (const Call& call : calls) {
            EXPECT_FALSE(call.run()) << call.name;
            int error = dos::lastError();
            EXPECT_TRUE(error == dos::AccessDenied || error == dos::PathNotFound)
                << call.name << " gave error " << error;
        }
        // Handles are closed before the comparison, so that whatever closing them does to the disk
        // is seen too.
        dos::closeAll();
        EXPECT_EQ(treeState(outside), before);
    }

    // Returns the content or the error as one string, so that a failed comparison shows why
    // nothing was read. At most 64 bytes are read, and a failed read gives an empty string.
    std::string readDos(const std::string& path) {
        int handle = dos::open(path, dos::Access::Read);
        if (handle < 0)
            return "error " + std::to_string(dos::lastError());
        char buffer[64];
        std::int64_t n = dos::read(handle, buffer);
        dos::close(handle);
        return std::string(buffer, static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
    }

    std::string outside;
    std::set<std::string> before;
};

TEST_P(Containment, ACurrentFolderSwappedForALinkOutIsSeenAtOnce) {
    makeFolder("Work");
    makeFile("Work/SECRET.TXT", "inside");
    ASSERT_TRUE(dos::setCurrentFolder("C:\\WORK"));
    EXPECT_EQ(readDos("SECRET.TXT"), "inside");
    ASSERT_EQ(::rename(host("Work").c_str(), host("Moved").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), host("Work").c_str()), 0);

    // The empty prefix sends the whole set through the current folder, whose name now belongs to a
    // link leading out. The spellings added below reach it by the drive letter alone, by a dot and
    // by way of the parent.
    std::vector<Call> calls = callsInside("");
    for (const char* spelling : {"C:SECRET.TXT", ".\\SECRET.TXT", "..\\WORK\\SECRET.TXT"})
        calls.push_back({spelling, [=] { return opened(dos::open(spelling, dos::Access::Read)); }});
    calls.push_back({"enter", [] { return dos::setCurrentFolder("SUB"); }});
    expectRefused(calls);
    EXPECT_EQ(readDos("C:\\MOVED\\SECRET.TXT"), "inside");
}

// A file made without a name takes it where the name leads when it is named, not where it
// led when the file was made.
TEST_P(Containment, AnUnnamedFileIsNamedWhereItsNameLeadsNow) {
    makeFolder("Work");
    int handle = dos::createUnnamed("C:\\WORK\\NEW.TXT");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(dos::write(handle, std::string("made")), 4);
    ASSERT_EQ(::rename(host("Work").c_str(), host("Moved").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), host("Work").c_str()), 0);
    // giveName looks the path up again, and WORK now leads outside. The file then stays without a
    // name, and closing it discards it, so it shows up neither outside nor in the moved folder.
    EXPECT_FALSE(dos::giveName(handle));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    ASSERT_TRUE(dos::close(handle));
    EXPECT_EQ(treeState(outside), before);
    EXPECT_FALSE(hostExists("Moved/NEW.TXT"));
}

TEST_P(Containment, ALinkRepointedOutBehindACachedVerdictIsRefused) {
    makeFolder("In");
    makeFile("In/SECRET.TXT", "inside");
    makeFolder("Hop");
    // Lnk leads to Hop/T and that to ../In, so the target of Lnk can change without any change to
    // the root folder or to Lnk itself.
    ASSERT_EQ(symlink("../In", host("Hop/T").c_str()), 0);
    ASSERT_EQ(symlink("Hop/T", host("Lnk").c_str()), 0);
    settle();
    // Listing the root and reading through the link make sure that a verdict on Lnk exists before
    // Hop is changed.
    EXPECT_TRUE(found("C:\\*.*"));
    EXPECT_EQ(readDos("C:\\LNK\\SECRET.TXT"), "inside");
    // Only Hop changes: the root's scan, and what it said of Lnk, stay as they were.
    ASSERT_EQ(unlink(host("Hop/T").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), host("Hop/T").c_str()), 0);

    std::vector<Call> calls = callsInside("C:\\LNK");
    calls.push_back({"enter", [] { return dos::setCurrentFolder("C:\\LNK"); }});
    expectRefused(calls);

    // Pointed back inside, it works again.
    ASSERT_EQ(unlink(host("Hop/T").c_str()), 0);
    ASSERT_EQ(symlink("../In", host("Hop/T").c_str()), 0);
    EXPECT_EQ(readDos("C:\\LNK\\SECRET.TXT"), "inside");
}

TEST_P(Containment, RenamesThatMoveAListedLinkUnderACachedPathAreSeen) {
    makeFolder("P");
    makeFolder("P/A");
    makeFolder("P/A/X");
    makeFile("P/A/X/SECRET.TXT", "inside");
    makeFolder("S");
    makeFolder("S/A");
    ASSERT_EQ(symlink(outside.c_str(), host("Out").c_str()), 0);
    settle();
    // With DOS calls only: the link is listed and refused, the folder is listed.
    EXPECT_TRUE(found("C:\\OUT"));
    EXPECT_FALSE(found("C:\\OUT\\*.*"));
    EXPECT_EQ(dos::lastError(), dos::AccessDenied);
    EXPECT_TRUE(found("C:\\P\\A\\X\\*.*"));
    // A link may be renamed although its target is out of reach, because the rename concerns the
    // link alone. After the three renames C:\P\A\X, seen before as a real folder, is the link that
    // was C:\OUT, and the real folder is C:\Q\A\X. Whatever was remembered under the old path text
    // must not be used.
    ASSERT_TRUE(dos::rename("C:\\OUT", "C:\\S\\A\\X"));
    ASSERT_TRUE(dos::rename("C:\\P", "C:\\Q"));
    ASSERT_TRUE(dos::rename("C:\\S", "C:\\P"));

    expectRefused(callsInside("C:\\P\\A\\X"));
    EXPECT_EQ(readDos("C:\\Q\\A\\X\\SECRET.TXT"), "inside");
}

TEST_P(Containment, RenamesOnTheHostUnderACachedPathAreSeen) {
    makeFolder("P");
    makeFolder("P/X");
    makeFile("P/X/SECRET.TXT", "inside");
    settle("P");
    settle();
    EXPECT_EQ(readDos("C:\\P\\X\\SECRET.TXT"), "inside");
    EXPECT_TRUE(found("C:\\P\\X\\*.*"));
    // The same exchange made behind the back of the DOS calls: P becomes Q, and a new P holds a
    // link named X where a folder was.
    ASSERT_EQ(::rename(host("P").c_str(), host("Q").c_str()), 0);
    makeFolder("P");
    ASSERT_EQ(symlink(outside.c_str(), host("P/X").c_str()), 0);
    expectRefused(callsInside("C:\\P\\X"));
}

TEST_P(Containment, ASwapHiddenBehindAnOldTimeStampIsSeenAllTheSame) {
    makeFolder("P");
    makeFolder("P/X");
    makeFile("P/X/SECRET.TXT", "inside");
    settle("P/X");
    settle("P");
    settle();
    // Cached and settled all the way: later lookups need no walk.
    EXPECT_EQ(readDos("C:\\P\\X\\SECRET.TXT"), "inside");
    EXPECT_EQ(readDos("C:\\P\\X\\SECRET.TXT"), "inside");
    // Both steps alter the modification and the change time of P. A program can set the first one
    // back, but not the second, so a check of modification times alone would miss the swap.
    ASSERT_EQ(::rename(host("P/X").c_str(), host("P/Y").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), host("P/X").c_str()), 0);
    settle("P"); // the old modification time again: only the change time tells
    expectRefused(callsInside("C:\\P\\X"));
    EXPECT_EQ(readDos("C:\\P\\Y\\SECRET.TXT"), "inside");
}

struct OddLink {
    const char* name;
    std::string target; // "@" stands for the drive's folder
};

TEST_P(Containment, DanglingLoopingAndProcLinksLeadNowhere) {
    // The targets cover distinct ways to go wrong: missing, circular, climbing by .., and
    // absolute. Links in /proc/self are special, as the kernel jumps straight to the object
    // instead of following a path text, so checking the text of the link would not do.
    const OddLink links[] = {
        {"Dangle", "nowhere"},
        {"LoopA", "LoopB"},
        {"LoopB", "LoopA"},
        {"Self", "Self"},
        {"Up", "../../../../../../.."},
        {"Cwd", "/proc/self/cwd"},
        {"Root", "/proc/self/root"},
        {"Fd", "/proc/self/fd/0"},
        {"AbsOut", "@/../.."},
    };
    // The links are all made before any is tried, since LoopA and LoopB need each other. The @ is
    // replaced by the drive's folder, so AbsOut starts inside the drive and climbs two levels
    // above it.
    for (const OddLink& link : links) {
        std::string target = link.target;
        if (target.front() == '@')
            target = root + target.substr(1);
        ASSERT_EQ(symlink(target.c_str(), host(link.name).c_str()), 0) << link.name;
    }
    for (const OddLink& link : links) {
        SCOPED_TRACE(link.name);
        // A link that leads nowhere is still an entry of its folder: a search finds it, while
        // going through it is refused.
        EXPECT_TRUE(found(std::string("C:\\") + link.name)); // listed
        expectRefused(callsInside(std::string("C:\\") + link.name));
        EXPECT_FALSE(opened(dos::open(std::string("C:\\") + link.name, dos::Access::Read)));
    }
}

TEST_P(Containment, LinksThatStayInsideKeepWorking) {
    makeFolder("Data");
    makeFile("Data/SECRET.TXT", "inside");
    makeFolder("Deep");
    ASSERT_EQ(symlink("Data", host("Rel").c_str()), 0);
    ASSERT_EQ(symlink((root + "/Data").c_str(), host("Abs").c_str()), 0);
    ASSERT_EQ(symlink("../Data/SECRET.TXT", host("Deep/File").c_str()), 0);
    // An absolute link is accepted when it ends up inside the drive. This one passes through Deep
    // and back by .., and arrives at Data.
    ASSERT_EQ(symlink((root + "/Deep/../Data").c_str(), host("Twisty").c_str()), 0);
    for (const char* path :
         {"C:\\REL\\SECRET.TXT", "C:\\ABS\\SECRET.TXT", "C:\\DEEP\\FILE", "C:\\TWISTY\\SECRET.TXT"})
        EXPECT_EQ(readDos(path), "inside") << path;
    ASSERT_TRUE(dos::setCurrentFolder("C:\\ABS"));
    EXPECT_EQ(readDos("SECRET.TXT"), "inside");
    // The host path is that of the folder the link leads to, Data, and not that of Abs.
    EXPECT_EQ(dos::hostPath("."), root + "/Data");
    int handle = dos::create("C:\\ABS\\MADE.TXT");
    ASSERT_GE(handle, 0);
    dos::close(handle);
    EXPECT_TRUE(hostExists("Data/MADE.TXT"));
    dos::setCurrentFolder("C:\\");

    // A search tells a link; deleting one deletes the link, never what it points to.
    dos::FindData data;
    ASSERT_TRUE(dos::findFirst("C:\\REL", dos::AllEntries, data));
    // The attributes are those of the target, so a link to a folder looks like a folder, and the
    // link field alone tells them apart.
    EXPECT_TRUE(data.link);
    EXPECT_EQ(data.attributes, dos::Folder);
    ASSERT_TRUE(dos::findFirst("C:\\DATA", dos::AllEntries, data));
    EXPECT_FALSE(data.link);
    // A link to a folder is deleted with remove, as a file is, and not with removeFolder.
    EXPECT_TRUE(dos::remove("C:\\REL"));
    EXPECT_TRUE(dos::remove("C:\\DEEP\\FILE"));
    EXPECT_FALSE(hostExists("Rel"));
    EXPECT_FALSE(hostExists("Deep/File"));
    EXPECT_EQ(readDos("C:\\DATA\\SECRET.TXT"), "inside");
}

// Deleting a link does not need its target, so it is allowed even where reading through the link
// would be refused.
TEST_P(Containment, DeletingALinkOutDeletesTheLinkAlone) {
    ASSERT_EQ(symlink(outside.c_str(), host("Out").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/SECRET.TXT").c_str(), host("Secret").c_str()), 0);
    EXPECT_TRUE(dos::remove("C:\\OUT"));
    EXPECT_TRUE(dos::remove("C:\\SECRET"));
    EXPECT_FALSE(hostExists("Out"));
    EXPECT_FALSE(hostExists("Secret"));
    EXPECT_EQ(treeState(outside), before);
}

TEST_P(Containment, ADriveOfProcLinksReachesNothingBeyondIt) {
    struct stat st {};
    if (stat("/proc/self/root", &st) != 0)
        GTEST_SKIP() << "no /proc";
    // Makes /proc/self itself a drive, so its root, cwd and exe links are entries of the drive
    // that lead out of it. The walk is chosen again for the newly started drive.
    startDrives({"P=/proc/self"});
    useWalk(GetParam());
    for (const char* path : {"P:\\ROOT\\ETC\\HOSTNAME", "P:\\CWD\\X", "P:\\EXE"}) {
        EXPECT_FALSE(opened(dos::open(path, dos::Access::Read))) << path;
        int error = dos::lastError();
        // FileNotFound is accepted here too, unlike in expectRefused; what counts is that the open
        // fails.
        EXPECT_TRUE(error == dos::AccessDenied || error == dos::PathNotFound ||
                    error == dos::FileNotFound)
            << path << " gave " << error;
    }
    EXPECT_FALSE(found("P:\\ROOT\\*.*"));
}

// Runs each test of the suite once per walk, with names that end in the walk, such as /Unwatched.
INSTANTIATE_TEST_SUITE_P(Walks, Containment,
                         ::testing::Values(Walk::Openat2, Walk::Components, Walk::Unwatched),
                         [](const auto& info) { return std::string(walkName(info.param)); });

} // namespace
