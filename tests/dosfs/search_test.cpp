/*
 * Checks how DOS-style searches see a host folder: which entries an attribute mask admits, what
 * names, sizes and stamps a result carries, and when the folder cache reads the host again. The
 * Search fixture fills a temporary C: with entries of several kinds, and its list() turns a whole
 * findFirst/findNext run into name and attribute pairs, so comparisons cover order as well. The
 * cache tests settle() a folder after building it, then compare cache.scans() before and after the
 * calls under test.
 */
#include "kernel/dosfs/folder_watch.h"
#include "kernel/dosfs/state.h"

#include "temp_drive.h"
#include "win/dos.h"

#include <cstddef>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

class Search : public TempDrive {
  protected:
    void SetUp() override {
        TempDrive::SetUp();
        // Maps C: again, this time with a volume label. startDrives() puts its own plain C option
        // first, so this later option for the same letter has to take effect for VELLORY to be
        // found.
        startDrives({"C=" + root + ",Vellory"});
        makeFile("plain.txt", "12345");
        makeFile(".hidden");
        makeFile("ro.txt");
        ASSERT_EQ(chmod(host("ro.txt").c_str(), 0444), 0);
        ASSERT_EQ(mkfifo(host("fifo").c_str(), 0644), 0);
        makeFolder("Folder");
        makeFolder(".hiddendir");
        makeFile("Folder/inside.doc");
    }

    // Every (name, attribute byte) a search gives.
    std::vector<std::pair<std::string, int>> list(const std::string& pattern, unsigned mask) {
        std::vector<std::pair<std::string, int>> names;
        dos::FindData found;
        for (bool more = dos::findFirst(pattern, mask, found); more; more = dos::findNext(found))
            names.emplace_back(found.shortName, found.attributes);
        // Runs even when nothing was found, and must leave dos::lastError() alone then, because
        // TheLabelIsFoundByItsOwnName reads FileNotFound after list() has returned.
        dos::findClose(found);
        return names;
    }
};

using Names = std::vector<std::pair<std::string, int>>;

// Mask bits add hidden, system and folder entries to the normal and read-only files, which come
// back even for mask 0; VolumeLabel alone gives nothing but the label. The hidden folder (0x12)
// needs both Folder and Hidden in the mask. The expected order is the byte order of the host
// names: Folder precedes fifo because a capital F sorts before a small f.
TEST_F(Search, EachAttributeMask) {
    struct Case {
        unsigned mask;
        Names names;
    };
    const Case cases[] = {
        {0, {{"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}}},
        {dos::ReadOnly | dos::Archive, {{"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}}},
        {dos::Hidden, {{"HIDDEN~1", 0x22}, {"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}}},
        {dos::System, {{"FIFO", 0x04}, {"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}}},
        {dos::Folder, {{"FOLDER", 0x10}, {"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}}},
        {dos::Folder | dos::Hidden,
         {{"HIDDEN~1", 0x22},
          {"HIDDEN~2", 0x12},
          {"FOLDER", 0x10},
          {"PLAIN.TXT", 0x20},
          {"RO.TXT", 0x21}}},
        {dos::VolumeLabel, {{"VELLORY", 0x08}}},
        {dos::AllEntries,
         {{"VELLORY", 0x08},
          {"HIDDEN~1", 0x22},
          {"HIDDEN~2", 0x12},
          {"FOLDER", 0x10},
          {"FIFO", 0x04},
          {"PLAIN.TXT", 0x20},
          {"RO.TXT", 0x21}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list("C:\\*.*", c.mask), c.names) << "mask " << c.mask;
}

// The dot entries are matched like other folders: mask 0 leaves them out, and so does *.DOC, since
// neither name fits it.
TEST_F(Search, ASubfolderListsDotAndDotDotFirst) {
    EXPECT_EQ(list("C:\\FOLDER\\*.*", dos::Folder),
              (Names{{".", 0x10}, {"..", 0x10}, {"INSIDE.DOC", 0x20}}));
    EXPECT_EQ(list("C:\\FOLDER\\*.*", 0), (Names{{"INSIDE.DOC", 0x20}}));
    EXPECT_EQ(list("C:\\FOLDER\\*.DOC", dos::Folder), (Names{{"INSIDE.DOC", 0x20}}));
}

TEST_F(Search, ResultsCarrySizeLongNameAndStamp) {
    // The size needs more than 16 bits: cut to 16, it would read 70000 - 65536 = 4464.
    makeFile("A long name.text", std::string(70000, 'x'));
    std::tm local{};
    local.tm_year = 1997 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 24;
    local.tm_hour = 18;
    local.tm_min = 30;
    local.tm_sec = 59;
    // Lets mktime decide whether daylight saving applies, so the stamp matches these fields when
    // it is read back in local time.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    utimbuf times{t, t};
    ASSERT_EQ(utime(host("A long name.text").c_str(), &times), 0);

    dos::FindData found;
    ASSERT_TRUE(dos::findFirst("C:\\ALONGN~1.TEX", 0, found));
    EXPECT_EQ(found.shortName, "ALONGN~1.TEX");
    EXPECT_EQ(found.longName, "A long name.text");
    EXPECT_EQ(found.size, 70000u);
    // DOS packs the date as years since 1980, month and day: 17 * 512 + 12 * 32 + 24 = 9112.
    // tm_mon above counts from 0, so its 11 is month 12 here.
    EXPECT_EQ(found.date, (1997 - 1980) * 512 + 12 * 32 + 24);
    // Seconds are stored in units of two, so 59 becomes 29 and the odd second is lost.
    EXPECT_EQ(found.time, 18 * 2048 + 30 * 32 + 29);
    EXPECT_FALSE(dos::findNext(found));
    EXPECT_EQ(dos::lastError(), dos::NoMoreFiles);
}

TEST_F(Search, NothingFoundAndMissingFolders) {
    dos::FindData found;
    EXPECT_FALSE(dos::findFirst("C:\\*.XYZ", dos::AllEntries, found));
    EXPECT_EQ(dos::lastError(), dos::FileNotFound);
    EXPECT_FALSE(dos::findFirst("C:\\NOWHERE\\*.*", dos::AllEntries, found));
    EXPECT_EQ(dos::lastError(), dos::PathNotFound);
    EXPECT_FALSE(dos::findNext(found));
    EXPECT_EQ(dos::lastError(), dos::NoMoreFiles);
}

// exists() behaves like a search with mask 0, so hidden, system and folder entries count as absent
// although the host has them.
TEST_F(Search, ExistsFindsOnlyNormalAndReadOnlyFiles) {
    EXPECT_TRUE(dos::exists("C:\\PLAIN.TXT"));
    EXPECT_TRUE(dos::exists("c:\\ro.txt"));
    EXPECT_FALSE(dos::exists("C:\\.hidden"));
    EXPECT_FALSE(dos::exists("C:\\FIFO"));
    EXPECT_FALSE(dos::exists("C:\\FOLDER"));
    EXPECT_FALSE(dos::exists("C:\\MISSING.TXT"));
}

// The test for a name gives what a search for it finds, and the same error when it finds
// nothing, whichever way the name is spelt or its folder reached.
TEST_F(Search, ExistsAnswersAsASearchForTheName) {
    makeFile("Folder/A long name.text", "long");
    makeFile("Folder/.hidden inside");
    makeFolder("Folder/Deeper");
    makeFile("Folder/Deeper/deep.txt");
    // A link whose target lies inside the drive's root is followed (INSIDE~1), while the two links
    // that lead outside it must not be, even as a folder on the way to AWAY.TXT.
    ASSERT_EQ(symlink("plain.txt", host("inside link").c_str()), 0);
    const std::string outside = makeOutside();
    writeHostFile(outside + "/away.txt", "away");
    ASSERT_EQ(symlink((outside + "/away.txt").c_str(), host("away link").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), host("away folder").c_str()), 0);
    // The relative cases depend on this: INSIDE.DOC and C:INSIDE.DOC resolve in FOLDER, whereas a
    // bare PLAIN.TXT is missed because that file is in the root.
    ASSERT_TRUE(dos::setCurrentFolder("C:\\FOLDER"));
    struct Case {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"C:\\FOLDER\\A long name.text", true},
        {"C:\\folder\\a LONG name.TEXT", true},
        {"C:\\FOLDER\\ALONGN~1.TEX", true},
        {"C:\\FOLDER\\A long name.text.", true},
        {"C:\\FOLDER\\A long name", false},
        {"C:\\FOLDER\\.hidden inside", false},
        {"C:\\FOLDER\\DEEPER", false},
        {"C:\\FOLDER\\DEEPER\\DEEP.TXT", true},
        {"C:\\FOLDER\\DEEPER\\..\\INSIDE.DOC", true},
        {"C:\\FOLDER\\.\\INSIDE.DOC", true},
        {"C:\\NOWHERE\\INSIDE.DOC", false},
        {"C:\\FOLDER\\NOWHERE\\DEEP.TXT", false},
        {"C:\\PLAIN.TXT\\INSIDE.DOC", false},
        {"C:\\FIFO", false},
        {"C:\\HIDDEN~1", false},
        {"C:\\INSIDE~1", true},
        {"C:\\AWAYLI~1", false},
        {"C:\\AWAYFO~1\\AWAY.TXT", false},
        {"INSIDE.DOC", true},
        {"C:INSIDE.DOC", true},
        {"DEEPER\\DEEP.TXT", true},
        {"..\\PLAIN.TXT", true},
        {"PLAIN.TXT", false},
        {"Q:\\PLAIN.TXT", false},
        {"C:\\", false},
        {"C:\\FOLDER\\", false},
        {"C:\\FOLDER\\.", false},
        {"C:\\FOLDER\\..", false},
        {"C:", false},
        {"", false},
        {"C:\\P*.TXT", true},
        {"C:\\FOLDER\\*.XYZ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        dos::FindData found;
        const bool searched = dos::findFirst(c.path, 0, found);
        // Saved before findClose() and exists() run, since either could replace the last error.
        const int searchError = dos::lastError();
        dos::findClose(found);
        EXPECT_EQ(searched, c.found);
        EXPECT_EQ(dos::exists(c.path), c.found);
        EXPECT_EQ(dos::lastError(), searched ? 0 : searchError);
    }
}

// The record has no tail padding: 44 bytes of fixed fields, 260 for the long name and 14 for the
// alias make 318, where four-byte alignment would round up to 320.
TEST(FindData, IsThe318ByteRecord) {
    EXPECT_EQ(sizeof(WIN32_FIND_DATA), 318u);
    EXPECT_EQ(offsetof(WIN32_FIND_DATA, cFileName), 44u);
    EXPECT_EQ(offsetof(WIN32_FIND_DATA, cAlternateFileName), 304u);
}

TEST_F(Search, LongNameOfAnAliasInTheCurrentFolder) {
    makeFolder("Program Files");
    makeFolder("Program Files (x86)");
    ASSERT_TRUE(dos::setCurrentFolder("C:\\"));
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile("PROGRA~2", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "Program Files (x86)");
    EXPECT_STREQ(data.cAlternateFileName, "PROGRA~2");
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(FindNextFile(search, &data));
    EXPECT_TRUE(FindClose(search));
    // The first close ended the handle, so a second must fail.
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(dos::lastError(), dos::InvalidHandle);
    EXPECT_EQ(FindFirstFile("NOSUCH~1", &data), INVALID_HANDLE_VALUE);
}

TEST_F(Search, WindowsPatternsMatchLongNames) {
    makeFile("report.html");
    WIN32_FIND_DATA data;
    // A four-letter extension cannot fit an 8.3 name, so the match has to come from the long name;
    // the alias ends in HTM.
    HANDLE search = FindFirstFile("C:\\*.html", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "report.html");
    EXPECT_STREQ(data.cAlternateFileName, "REPORT~1.HTM");
    FindClose(search);
}

TEST_F(Search, ListingAFolderWithEveryLongNameCostsOneScan) {
    makeFolder("Big");
    for (int i = 0; i < 4096; ++i)
        makeFile("Big/Long file name number " + std::to_string(i) + ".text");
    // Comes after the files are made, because each creation gives the folder a new modification
    // time.
    settle("Big");
    ASSERT_TRUE(dos::setCurrentFolder("C:\\BIG"));
    auto& cache = platform::dosfs::dosState().cache;
    std::uint64_t before = cache.scans();
    int count = 0;
    dos::FindData found;
    // The outer search stays open while an inner one looks up each alias, so their states must be
    // separate. Reading the folder for each lookup would cost thousands of scans; one is allowed
    // for all.
    for (bool more = dos::findFirst("*.*", dos::AllEntries, found); more;
         more = dos::findNext(found)) {
        if (found.shortName == "." || found.shortName == "..")
            continue;
        WIN32_FIND_DATA data;
        HANDLE search = FindFirstFile(found.shortName.c_str(), &data);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << found.shortName;
        EXPECT_EQ(std::string(data.cFileName), found.longName);
        FindClose(search);
        ++count;
    }
    EXPECT_EQ(count, 4096);
    EXPECT_EQ(cache.scans() - before, 1u);
}

// The first exists() looks into the settled folder; makeFile() then writes straight to the host,
// which moves the folder's modification time, and the next lookup must notice.
TEST_F(Search, AFolderChangedBehindTheCacheIsReadAgain) {
    settle();
    ASSERT_TRUE(dos::exists("C:\\PLAIN.TXT"));
    makeFile("later.txt");
    EXPECT_TRUE(dos::exists("C:\\LATER.TXT"));
}

TEST_F(Search, AliasesStayTheSameAcrossScans) {
    makeFile("Long name one.txt");
    makeFile("Long name two.txt");
    Names first = list("C:\\LONG*.*", 0);
    // Gives the folder a different modification time between the two lists. Both names shorten to
    // LONGNA and must get the same numbers again.
    settle();
    Names second = list("C:\\LONG*.*", 0);
    EXPECT_EQ(first, (Names{{"LONGNA~1.TXT", 0x20}, {"LONGNA~2.TXT", 0x20}}));
    EXPECT_EQ(first, second);
}

TEST_F(Search, TheLabelIsFoundByItsOwnName) {
    Names label = list("C:\\VELLORY", dos::VolumeLabel);
    EXPECT_EQ(label, (Names{{"VELLORY", dos::VolumeLabel}}));
    EXPECT_EQ(list("C:\\vellory", dos::VolumeLabel | dos::Folder), label);
    EXPECT_TRUE(list("C:\\OTHER", dos::VolumeLabel).empty());
    EXPECT_EQ(dos::lastError(), dos::FileNotFound);
}

// In the DOS reading a star fills the rest of its field and the text after it is ignored, so
// *report* would match README too. README is here to catch that.
TEST_F(Search, ALongPatternWithStarsInsideFindsOnlyWhatHoldsItsText) {
    makeFile("Quarterly report.txt");
    makeFile("README");
    makeFile("myreport");
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile("C:\\*report*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do
        names.emplace_back(data.cFileName);
    while (FindNextFile(search, &data));
    FindClose(search);
    EXPECT_EQ(names, (std::vector<std::string>{"Quarterly report.txt", "myreport"}));
    // A pattern that fits the 8.3 fields keeps DOS's reading of its aliases.
    search = FindFirstFile("C:\\QUARTE~1.*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "Quarterly report.txt");
    FindClose(search);
}

// Host names are UTF-8 while DOS paths are Windows-1252. The case pairs have no common distance:
// 0x8A and 0x9A lie 0x10 apart, 0x9F and 0xFF 0x60, so the 0x20 of ASCII letters would miss them.
// The name returned keeps the host's small letters.
TEST_F(Search, TheWindows1252PairsAbove0x80MatchInEitherCase) {
    makeFile("\xC5\xA1ipka.txt");      // s caron
    makeFile("\xC5\x93uvre \xC3\xBF"); // oe, y diaeresis
    EXPECT_TRUE(dos::exists("C:\\\x8AIPKA.TXT"));
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile("C:\\\x8CUVRE \x9F", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "\x9Cuvre \xFF");
    FindClose(search);
}

TEST_F(Search, AFolderStampFarInTheFutureIsClamped) {
    makeFolder("Far");
    makeFile("Far/later.txt");
    timespec times[2] = {{0, UTIME_OMIT}, {11'000'000'000LL, 5}}; // the year 2318
    ASSERT_EQ(utimensat(AT_FDCWD, host("Far/later.txt").c_str(), times, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, host("Far").c_str(), times, 0), 0);
    dos::FindData found;
    ASSERT_TRUE(dos::findFirst("C:\\FAR\\*.*", dos::AllEntries, found));
    EXPECT_EQ(found.shortName, ".");
    // The year field has seven bits, so the latest date is 31 December of 1980 + 127 = 2107: 65024
    // + 384 + 31 = 65439.
    EXPECT_EQ(found.date, (127 << 9) | (12 << 5) | 31);
    ASSERT_TRUE(dos::findNext(found));
    ASSERT_TRUE(dos::findNext(found));
    EXPECT_EQ(found.shortName, "LATER.TXT");
    EXPECT_EQ(found.date, (127 << 9) | (12 << 5) | 31);
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile("C:\\FAR\\later.txt", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_GT(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(search);
}

// Creates, writes and renames made here bring the folder's cached scan up to date without
// reading the folder again; aliases stay where they were given, and what the host changes
// right after one of them is still seen.
class SearchOwnChanges : public Search, public ::testing::WithParamInterface<bool> {};

TEST_P(SearchOwnChanges, KeepTheFolderScanAndHostChangesAreStillSeen) {
    platform::dosfs::forceNoWatch(!GetParam());
    makeFolder("Many");
    settle("Many");
    // Looks into the folder once before the count is taken, so the 150 rounds below must need no
    // further scan.
    ASSERT_FALSE(dos::exists("C:\\MANY\\NOTHING.TXT"));
    auto& cache = platform::dosfs::dosState().cache;
    std::uint64_t before = cache.scans();
    std::map<std::string, std::string> given; // long name -> alias
    const std::string data = "content";
    // Each round both changes the folder and asks about it, so a cache that dropped its scan on
    // its own changes would show up in the count.
    for (int i = 0; i < 150; ++i) {
        std::string name = "Long file name " + std::to_string(i) + ".text";
        std::string part = "C:\\MANY\\Part " + std::to_string(i) + ".tmp";
        ASSERT_FALSE(dos::exists("C:\\MANY\\" + name)) << name;
        int handle = dos::createNew(part);
        ASSERT_GE(handle, 0) << name;
        EXPECT_EQ(dos::write(handle, data), static_cast<std::int64_t>(data.size()));
        ASSERT_TRUE(dos::close(handle));
        ASSERT_TRUE(dos::rename(part, "C:\\MANY\\" + name)) << name;
        ASSERT_TRUE(dos::exists("C:\\MANY\\" + name)) << name;
        EXPECT_EQ(dos::createNew("C:\\MANY\\" + name), -1) << name;
        EXPECT_EQ(dos::lastError(), dos::FileExists);
    }
    EXPECT_EQ(cache.scans() - before, 0u);

    dos::FindData found;
    for (bool more = dos::findFirst("C:\\MANY\\*.*", 0, found); more; more = dos::findNext(found))
        given[found.longName] = found.shortName;
    ASSERT_EQ(given.size(), 150u);
    std::set<std::string> aliases;
    for (const auto& [name, alias] : given) {
        EXPECT_TRUE(aliases.insert(alias).second) << alias;
        int handle = dos::open("C:\\MANY\\" + alias, dos::Access::Read);
        ASSERT_GE(handle, 0) << alias;
        char buffer[16];
        EXPECT_EQ(dos::read(handle, buffer), static_cast<std::int64_t>(data.size())) << alias;
        dos::close(handle);
    }

    // The host adds, removes and swaps entries right after a change made here.
    int handle = dos::createNew("C:\\MANY\\Made here.text");
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(dos::close(handle));
    // This host change follows directly on one made through dos, so the cache must not take the
    // folder's new state to be wholly its own doing.
    makeFile("Many/Made on the host.text", "host");
    EXPECT_TRUE(dos::exists("C:\\MANY\\Made on the host.text"));
    handle = dos::createNew("C:\\MANY\\Made here too.text");
    ASSERT_GE(handle, 0);
    ASSERT_TRUE(dos::close(handle));
    ASSERT_EQ(::unlink(host("Many/Long file name 7.text").c_str()), 0);
    EXPECT_FALSE(dos::exists("C:\\MANY\\Long file name 7.text"));
    EXPECT_FALSE(dos::exists("C:\\MANY\\" + given["Long file name 7.text"]));
    ASSERT_TRUE(dos::remove("C:\\MANY\\Made here.text"));
    ASSERT_EQ(::rename(host("Many/Made on the host.text").c_str(),
                       host("Many/Renamed on the host.text").c_str()),
              0);
    EXPECT_FALSE(dos::exists("C:\\MANY\\Made on the host.text"));
    EXPECT_TRUE(dos::exists("C:\\MANY\\Renamed on the host.text"));

    // Every alias given before still names its own file.
    for (const auto& [name, alias] : given) {
        // The host deleted this one above, so its alias names nothing now.
        if (name == "Long file name 7.text")
            continue;
        WIN32_FIND_DATA data;
        HANDLE search = FindFirstFile(("C:\\MANY\\" + alias).c_str(), &data);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << alias;
        EXPECT_EQ(std::string(data.cFileName), name);
        EXPECT_EQ(std::string(data.cAlternateFileName), alias);
        FindClose(search);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, SearchOwnChanges, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Watched" : "Unwatched");
});
