/*
 * Pins down the fixed 240-byte record behind an index entry: name, address and description lie in
 * fields of 60, 60 and 120 characters, filled up with spaces. Entries come from makeEntry or
 * fromRecord and are then checked through text for the whole record or field for one part.
 */
#include "store/index_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace vellory {
namespace {

TEST(IndexEntryTest, FourLetterNameAndEmptyDescriptionFillWithSpaces) {
    const IndexEntry entry = makeEntry("Yaho", "http://www.yahoo.com", "");
    const std::string_view text = entry.text();
    ASSERT_EQ(text.size(), 240u);
    EXPECT_EQ(text.substr(0, 4), "Yaho");
    EXPECT_EQ(text.substr(4, 56), std::string(56, ' '));    // characters 5 to 60
    EXPECT_EQ(text.substr(60, 20), "http://www.yahoo.com"); // starts at character 61
    EXPECT_EQ(text.substr(120), std::string(120, ' '));     // characters 121 to 240
}

TEST(IndexEntryTest, LongValuesAreCutAtTheirFieldWidth) {
    // The address is just one character too long, 61 for 60, so a cut that is off by one would
    // show.
    const IndexEntry entry =
        makeEntry(std::string(70, 'n'), std::string(61, 'a'), std::string(130, 'w'));
    EXPECT_EQ(entry.field(Field::Name), std::string(60, 'n'));
    EXPECT_EQ(entry.field(Field::Address), std::string(60, 'a'));
    EXPECT_EQ(entry.field(Field::What), std::string(120, 'w'));
}

TEST(IndexEntryTest, SetFieldLeavesTheOtherFieldsAlone) {
    IndexEntry entry = makeEntry("Long old name", "addr", "what");
    // The old name has 13 characters; setField must blank what "New" does not cover, or its tail
    // would remain.
    entry.setField(Field::Name, "New");
    EXPECT_EQ(entry.field(Field::Name), "New" + std::string(57, ' '));
    EXPECT_EQ(entry.field(Field::Address).substr(0, 5), "addr ");
    EXPECT_EQ(entry.field(Field::What).substr(0, 5), "what ");
}

TEST(IndexEntryTest, FirstByte251MarksDeletedWhateverFollows) {
    std::string record(240, 'x');
    record[0] = static_cast<char>(251);
    const auto marked = IndexEntry::fromRecord(record);
    ASSERT_TRUE(marked.has_value());
    EXPECT_TRUE(marked->isDeleted());

    // The mark counts in the first byte only; elsewhere 251 is ordinary text.
    record[0] = 'x';
    record[1] = static_cast<char>(251);
    EXPECT_FALSE(IndexEntry::fromRecord(record)->isDeleted());

    IndexEntry entry = makeEntry("Name", "", "");
    entry.markDeleted();
    EXPECT_TRUE(entry.isDeleted());
    // markDeleted overwrites the first character, so the N is lost while the rest of the record
    // stays.
    EXPECT_EQ(entry.text().substr(1, 3), "ame");
}

TEST(IndexEntryTest, OnlyRecordsOfExactly240BytesAreEntries) {
    EXPECT_FALSE(IndexEntry::fromRecord(std::string(239, ' ')).has_value());
    EXPECT_FALSE(IndexEntry::fromRecord(std::string(241, ' ')).has_value());
    EXPECT_FALSE(IndexEntry::fromRecord("").has_value());
    // A zero byte is content like any other: read as a C string, this record would seem to have
    // 239 characters.
    std::string record(240, ' ');
    record[239] = '\0';
    const auto entry = IndexEntry::fromRecord(record);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->text(), record);
}

} // namespace
} // namespace vellory
