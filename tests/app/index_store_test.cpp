/*
 * Exercises a store of two indexes, web sites and e-mail addresses, each with its own items, file
 * path and modified flag. One kind is active, and calls that name no kind work on it. The current
 * file is shared by both: setActive changes it, while appending, replacing and clearing leave it
 * as it was. create sets the capacity before items are added, and both the store and its work list
 * hold one more than that number.
 */
#include "store/index_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellory {
namespace {

constexpr IndexKind Web = IndexKind::WebSites;
constexpr IndexKind Email = IndexKind::EmailAddresses;

// A store as start-up leaves it, with one item in each index and paths set.
IndexStore storeWithItems(std::int32_t capacity = 10) {
    IndexStore store;
    store.create(capacity);
    store.setFilePath(Web, "C:\\NET\\web.idx");
    store.setFilePath(Email, "C:\\NET\\email.idx");
    // replaceAll with false leaves the modified flags clear, which append would not, so a test
    // that later sees true knows that its own call set it.
    store.replaceAll(std::vector{makeEntry("Web one", "http://a", "")}, false, Web);
    store.replaceAll(std::vector{makeEntry("Mail one", "a@b", "")}, false, Email);
    return store;
}

TEST(IndexStoreTest, StartsEmptyOnTheWebIndex) {
    IndexStore store;
    store.create(2000);
    EXPECT_EQ(store.activeKind, Web);
    EXPECT_EQ(store.count(Web), 0);
    EXPECT_EQ(store.count(Email), 0);
    EXPECT_FALSE(store.modified(Web));
    EXPECT_FALSE(store.modified(Email));
    EXPECT_TRUE(store.currentFile.empty());
    EXPECT_EQ(store.workList.room(), 2001);
}

TEST(IndexStoreTest, AppendAddsAtTheEndAndMarksModified) {
    IndexStore store = storeWithItems();
    ASSERT_TRUE(store.append(makeEntry("Web two", "http://b", "")));
    EXPECT_EQ(store.count(Web), 2);
    EXPECT_EQ(store.entry(1).field(Field::Name).substr(0, 7), "Web two");
    EXPECT_TRUE(store.modified(Web));
    EXPECT_FALSE(store.modified(Email));
    EXPECT_EQ(store.filePath(Web), "C:\\NET\\web.idx");
    // Giving an index a path does not make that path the current file; only the switch of kind is
    // shown to do that.
    EXPECT_TRUE(store.currentFile.empty());
}

TEST(IndexStoreTest, ReplaceAllSetsTheGivenFlagAndKeepsPaths) {
    IndexStore store = storeWithItems();
    store.setModified(Email, true);
    store.currentFile = "C:\\NET\\email.idx";
    const std::vector loaded{makeEntry("x", "", ""), makeEntry("y", "", "")};

    // The flag is assigned, not merged with the old one: false clears the true that was set above.
    store.replaceAll(loaded, false, Email);
    EXPECT_EQ(store.count(Email), 2);
    EXPECT_FALSE(store.modified(Email));
    EXPECT_EQ(store.filePath(Email), "C:\\NET\\email.idx");
    EXPECT_EQ(store.currentFile, "C:\\NET\\email.idx");
    EXPECT_EQ(store.count(Web), 1);

    store.replaceAll(loaded, true, Email);
    EXPECT_TRUE(store.modified(Email));
}

TEST(IndexStoreTest, ReplaceAllAcceptsAViewOfItsOwnItems) {
    IndexStore store = storeWithItems();
    ASSERT_TRUE(store.append(makeEntry("Web two", "", "")));
    std::vector<IndexEntry> reversed(store.entries(Web).rbegin(), store.entries(Web).rend());
    // The argument comes from the store's own items, so replaceAll must not empty them before it
    // has read them; otherwise the count would drop to 0.
    store.replaceAll(store.entries(Web), true);
    EXPECT_EQ(store.count(Web), 2);
    store.replaceAll(reversed, true);
    EXPECT_EQ(store.entry(0).field(Field::Name).substr(0, 7), "Web two");
}

TEST(IndexStoreTest, ClearEmptiesItemsAndPathButKeepsFlagAndCurrentFile) {
    IndexStore store = storeWithItems();
    store.setModified(Web, true);
    store.currentFile = "C:\\NET\\web.idx";
    // Without an argument clear works on the active index, here Web. A caller that wants the
    // modified flag or the current file reset as well has to do so itself.
    store.clear();
    EXPECT_EQ(store.count(Web), 0);
    EXPECT_TRUE(store.filePath(Web).empty());
    EXPECT_TRUE(store.modified(Web));
    EXPECT_EQ(store.currentFile, "C:\\NET\\web.idx");
    EXPECT_EQ(store.count(Email), 1);
    EXPECT_EQ(store.filePath(Email), "C:\\NET\\email.idx");
}

TEST(IndexStoreTest, SwitchingKindTakesThatKindsPathAsCurrentFile) {
    IndexStore store = storeWithItems();
    store.setActive(Email);
    EXPECT_EQ(store.activeKind, Email);
    EXPECT_EQ(store.currentFile, "C:\\NET\\email.idx");
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(store.count(Web), 1);
    EXPECT_FALSE(store.modified(Email));

    // With the path cleared, switching back must put an empty name into currentFile; a leftover
    // e-mail path would point the web index at the wrong file.
    store.clear(Web);
    store.setActive(Web);
    EXPECT_TRUE(store.currentFile.empty());
}

TEST(IndexStoreTest, RoomLeftReadsZeroWithOnePlaceFreeAndMinusOneWhenFull) {
    IndexStore store;
    store.create(2);
    ASSERT_TRUE(store.append(makeEntry("1", "", "")));
    ASSERT_TRUE(store.append(makeEntry("2", "", "")));
    // roomLeft is the capacity minus the count: 2 - 2 = 0 here, though a third item still fits,
    // then 2 - 3 = -1. A test for roomLeft() > 0 would therefore refuse the last place; hasRoom
    // gives the right answer.
    EXPECT_EQ(store.roomLeft(), 0);
    EXPECT_TRUE(store.hasRoom());
    ASSERT_TRUE(store.append(makeEntry("3", "", "")));
    EXPECT_EQ(store.roomLeft(), -1);
    EXPECT_FALSE(store.hasRoom());
    EXPECT_FALSE(store.append(makeEntry("4", "", "")));
    EXPECT_EQ(store.count(), 3);
}

TEST(IndexStoreTest, CapacityZeroStillHoldsOneItem) {
    IndexStore store;
    store.create(0);
    EXPECT_TRUE(store.append(makeEntry("only", "", "")));
    EXPECT_FALSE(store.append(makeEntry("more", "", "")));
    // replaceAll has no result to report a surplus: of the five items it keeps the one that fits
    // and drops the others silently.
    store.replaceAll(std::vector(5, makeEntry("many", "", "")), false);
    EXPECT_EQ(store.count(), 1);
}

TEST(IndexStoreTest, VocabularyFollowsTheKind) {
    // The words depend on the kind alone, so no create is needed here.
    IndexStore store;
    EXPECT_EQ(store.vocabulary().defaultFileName, "web.idx");
    EXPECT_EQ(store.vocabulary(Email).defaultFileName, "email.idx");
    EXPECT_EQ(store.vocabulary(Web).noDataWord, "WEB");
    EXPECT_EQ(store.vocabulary(Email).unsavedDataWarning,
              "DATA modified in E_MAIL INDEX & NOT saved! Are you sure?");
    store.setActive(Email);
    EXPECT_EQ(store.vocabulary().switchMessage, "Set for E-MAIL ADDRESS!");
}

TEST(WorkListTest, HoldsCapacityPlusOneLines) {
    WorkList list;
    list.create(1);
    EXPECT_TRUE(list.add("first"));
    // A long line is kept whole, not cut to a field width as in an index entry.
    EXPECT_TRUE(list.add(std::string(261, 'x')));
    EXPECT_FALSE(list.add("third"));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.line(1).size(), 261u);
    // A second create drops the old lines, so the list can be used again.
    list.create(1);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
} // namespace vellory
