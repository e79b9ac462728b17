// Listing lines column by column, their order, the extension filter, attribute classes and
// the text rules of the library.
#include "frame/library_text.h"
#include "frame/listing_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace filedeck {
namespace {

std::uint16_t dosDate(int year, int month, int day) {
    return static_cast<std::uint16_t>((year - 1980) * 512 + month * 32 + day);
}

std::uint16_t dosTime(int hours, int minutes, int seconds) {
    return static_cast<std::uint16_t>(hours * 2048 + minutes * 32 + seconds / 2);
}

// The columns of a line, counted from 1, as the dialogs read them.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
    return line.substr(first - 1, last - first + 1);
}

struct LineCase {
    const char* name;
    ListingSource source;
    std::string shortName; // columns 1-12, trimmed
    std::string sizeField; // columns 13-21
    std::string date;      // 23-30
    std::string time;      // 32-39
    std::string letters;   // 43-48
    std::string display;   // 50-310, trimmed
};

const std::string LONG_300(300, 'x');

std::vector<LineCase> lineCases() {
    const auto d97 = dosDate(1997, 1, 5);
    const auto t = dosTime(9, 5, 4);
    return {
        {"File",
         {"WEB.IDX", "Web.idx", ARCHIVE_BIT, d97, t, 7260},
         "web.idx",
         "     7260",
         "01/05/97",
         "09:05:04",
         "A     ",
         "web.idx"},
        {"Folder",
         {"DATA", "Data Files", FOLDER_BIT, d97, t, 0},
         "DATA",
         "    <Dir>",
         "01/05/97",
         "09:05:04",
         " D    ",
         "DATA FILES"},
        {"Parent",
         {"..", "..", FOLDER_BIT, d97, t, 0},
         "..",
         "        0",
         "01/05/97",
         "09:05:04",
         " D    ",
         ".."},
        {"VolumeLabel",
         {"MYDISK", "MYDISK", VOLUME_LABEL_BIT, d97, t, 0},
         "MYDISK",
         "   <Name>",
         "01/05/97",
         "09:05:04",
         "  N   ",
         "MYDISK"},
        {"ReadOnlyHiddenSystem",
         {"SECRET.SYS", "secret.sys", READ_ONLY_BIT | HIDDEN_BIT | SYSTEM_BIT | ARCHIVE_BIT, d97, t,
          12},
         "secret.sys",
         "       12",
         "01/05/97",
         "09:05:04",
         "A  SHP",
         "secret.sys"},
        {"TenDigitSizeKeepsItsLastNine",
         {"BIG.DAT", "big.dat", 0, d97, t, 1234567890},
         "big.dat",
         "234567890",
         "01/05/97",
         "09:05:04",
         "      ",
         "big.dat"},
        {"DateBefore2000",
         {"OLD.TXT", "old.txt", 0, dosDate(1980, 12, 31), dosTime(23, 59, 58), 0},
         "old.txt",
         "        0",
         "12/31/80",
         "23:59:58",
         "      ",
         "old.txt"},
        {"DateAfter2000",
         {"NEW.TXT", "new.txt", 0, dosDate(2005, 3, 7), dosTime(0, 0, 0), 1},
         "new.txt",
         "        1",
         "03/07/05",
         "00:00:00",
         "      ",
         "new.txt"},
        {"OddSecondsShowEven",
         {"ODD.TXT", "odd.txt", 0, d97, dosTime(10, 20, 31), 5},
         "odd.txt",
         "        5",
         "01/05/97",
         "10:20:30",
         "      ",
         "odd.txt"},
        {"AnsiLettersChangeCase",
         {"\xC9T\xC9.TXT", "\xC9t\xE9 Notes.TXT", ARCHIVE_BIT, d97, t, 3},
         "\xE9t\xE9.txt",
         "        3",
         "01/05/97",
         "09:05:04",
         "A     ",
         "\xE9t\xE9 notes.txt"},
        {"LongNameIsCutAt261",
         {"XXXXXX~1", LONG_300, 0, d97, t, 9},
         "xxxxxx~1",
         "        9",
         "01/05/97",
         "09:05:04",
         "      ",
         LONG_300.substr(0, 261)},
    };
}

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListingLineTest, PutsEveryFieldInItsColumns) {
    const LineCase& c = GetParam();
    const std::string line = listingLine(c.source);
    ASSERT_EQ(line.size(), LISTING_LINE_LENGTH);
    EXPECT_EQ(columns(line, 1, 12), (c.shortName + std::string(12, ' ')).substr(0, 12));
    EXPECT_EQ(columns(line, 13, 21), c.sizeField);
    EXPECT_EQ(columns(line, 23, 30), c.date);
    EXPECT_EQ(columns(line, 32, 39), c.time);
    EXPECT_EQ(columns(line, 43, 48), c.letters);
    EXPECT_EQ(trimBlanks(columns(line, 50, 310)), c.display);
    EXPECT_EQ(columns(line, 50, 49 + c.display.size()), c.display) << "left-aligned";
    for (std::size_t blank : {22u, 31u, 40u, 41u, 42u, 49u}) {
        EXPECT_EQ(line[blank - 1], ' ') << "column " << blank;
    }
    const ListingEntry entry{line, c.source.attributes};
    EXPECT_EQ(entry.shortName(), c.shortName);
    EXPECT_EQ(entry.displayName(), c.display);
}

INSTANTIATE_TEST_SUITE_P(Entries, ListingLineTest, ::testing::ValuesIn(lineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

ListingEntry entryNamed(const char* shortName, const char* longName, std::int32_t attributes) {
    const ListingSource source{shortName, longName, attributes, 0, 0, 0};
    return {listingLine(source), attributes};
}

TEST(SortListing, OrdersByTheBytesOfTheDisplayName) {
    FolderListing listing;
    listing.entries = {entryNamed("ZETA.TXT", "zeta.txt", ARCHIVE_BIT),
                       entryNamed("B", "B", FOLDER_BIT),
                       entryNamed("10.TXT", "10.txt", 0),
                       entryNamed("..", "..", FOLDER_BIT),
                       entryNamed("ALPHA.TXT", "Alpha.txt", 0),
                       entryNamed("\xC4PFEL", "\xC4pfel", FOLDER_BIT),
                       entryNamed("A", "a", FOLDER_BIT),
                       entryNamed("_X.TXT", "_x.txt", 0),
                       entryNamed("SPACE~1.TXT", " space.txt", 0)};
    sortListing(listing);
    std::vector<std::string> names;
    for (const ListingEntry& e : listing.entries) {
        names.push_back(e.displayName());
    }
    // A leading blank, "..", digits, upper case (folders), "_", lower case (files), then the
    // bytes above 127.
    EXPECT_EQ(names, (std::vector<std::string>{"space.txt", "..", "10.txt", "A", "B", "_x.txt",
                                               "alpha.txt", "zeta.txt", "\xC4PFEL"}));
}

TEST(PassesFilter, ComparesTheExtensionOrTheWholeNameWithoutRegardToCase) {
    EXPECT_TRUE(passesFilter("WEB.IDX", "idx"));
    EXPECT_TRUE(passesFilter("web.idx", "IDX"));
    EXPECT_FALSE(passesFilter("WEB.BAK", "idx"));
    EXPECT_TRUE(passesFilter("README", "readme"));
    EXPECT_FALSE(passesFilter("README.TXT", "readme"));
    EXPECT_TRUE(passesFilter("ANYTHING.BAK", "*"));
    EXPECT_TRUE(passesFilter("A.B.IDX", "idx")); // after the last dot
}

TEST(AttributeClass, IsTheHighestOfTheClassBits) {
    EXPECT_EQ(attributeClass(ARCHIVE_BIT), 0);
    EXPECT_EQ(attributeClass(0), 0);
    EXPECT_EQ(attributeClass(READ_ONLY_BIT), 1);
    EXPECT_EQ(attributeClass(READ_ONLY_BIT | HIDDEN_BIT), 2);
    EXPECT_EQ(attributeClass(SYSTEM_BIT | ARCHIVE_BIT), 3);
    EXPECT_EQ(attributeClass(VOLUME_LABEL_BIT), 4);
    EXPECT_EQ(attributeClass(FOLDER_BIT), 5);
    EXPECT_EQ(attributeClass(FOLDER_BIT | READ_ONLY_BIT), 5);
}

TEST(LibraryText, ShortensPathsToTheirFirstThreeAndLastCharacters) {
    EXPECT_EQ(shortenPath("c:\\data\\", 36), "c:\\data\\");
    const std::string folder = "c:\\documents\\indexes\\nineteen-ninety-seven\\";
    ASSERT_GT(folder.size(), 36u);
    const std::string shown = shortenPath(folder, 36);
    EXPECT_EQ(shown.size(), 36u);
    EXPECT_EQ(shown, "c:\\..." + folder.substr(folder.size() - 30));
    EXPECT_EQ(shortenPath(std::string(36, 'a'), 36), std::string(36, 'a'));
}

TEST(LibraryText, ChangesCaseByTheAnsiLetters) {
    EXPECT_EQ(upperAnsi("abc\xE0\xFE\xFFz"), "ABC\xC0\xDE\xFFZ");
    EXPECT_EQ(lowerAnsi("ABC\xC0\xDE\xDF"), "abc\xE0\xFE\xDF");
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
}

} // namespace
} // namespace filedeck
