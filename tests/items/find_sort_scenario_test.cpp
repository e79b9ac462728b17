// Find and Sort through the dispatcher over small fixture indexes: the text input they ask
// with, the matches they list or the order they leave, and their messages.
#include "items_fixture.h"
#include "store/ansi_text.h"
#include "store/index_store.h"
#include "views/listing.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellory {
namespace {

using testing::Item;
using testing::ItemsTest;

const std::string kDeleted = std::string(1, static_cast<char>(DeletedMark)) + "ld one";

// Names with small and capital letters, bytes 192 to 222 and their small forms, a deleted
// item, a three-letter name and one with two asterisks.
const std::vector<Item> kFixture = {
    {"my site", "http://my.example/", "home page"},
    {"SITE Two", "http://two.example/", "second"},
    {"Caf\xC9 Central", "http://cafe.example/", "coffee"},
    {kDeleted, "http://old.example/", "gone"},
    {"Bob", "bob@mail.example", "Bobby's friend"},
    {"Bobby", "bobby@mail.example", ""},
};

class FindTest : public ItemsTest {
  protected:
    HWND listing() const { return FindWindow(kListingClass, nullptr); }

    // The Names of the listing's first page, without their numbers.
    std::vector<std::string> listedNames() const {
        std::vector<std::string> out;
        for (const std::string& text : listingTexts()) {
            out.push_back(trimSpaces(text.substr(5, 20)));
        }
        return out;
    }
};

struct FindCase {
    const char* name;
    int command; // 240 Name, 241 Address, 242 What?
    const char* key;
    std::vector<std::string> listed; // the start of each listed Name; none: "No matches found!"
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

const FindCase kFindCases[] = {
    {"CapitalKeyFindsSmallLettersInsideWords", 240, "SIT", {"my site", "SITE Two"}},
    {"SmallKeyFindsCapitals", 240, "two", {"SITE Two"}},
    {"Bytes192To222FoldToo", 240, "caf\xE9", {"Caf\xC9 Central"}},
    {"SmallFormOfByte201FindsTheCapital", 240, "\xE9 c", {"Caf\xC9 Central"}},
    {"StarListsEveryItemMarkedOnesToo",
     240,
     "*",
     {"my site", "SITE Two", "Caf\xC9 Central", kDeleted.substr(0, 20), "Bob", "Bobby"}},
    {"TwoStarsAreAnOrdinaryKey", 240, "**", {}},
    {"TrailingSpaceMatchesTheFillingSpaces", 240, "bob ", {"Bob"}},
    {"AddressField", 241, "mail.example", {"Bob", "Bobby"}},
    {"WhatField", 242, "bobby", {"Bob"}},
    {"NoMatch", 240, "nowhere", {}},
};

class FindCases : public FindTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindCases, ListsTheMatchesInIndexOrder) {
    const FindCase& c = GetParam();
    start([] { testing::putItems(IndexKind::WebSites, kFixture); });
    command(c.command);
    ASSERT_NE(textInput(), nullptr);
    scenario.clearTrace();
    answerTextInput(c.key);
    EXPECT_EQ(textInput(), nullptr);
    EXPECT_EQ(lines("\"CheckIng ... File #").size(), kFixture.size());
    if (c.listed.empty()) {
        EXPECT_EQ(listing(), nullptr);
        const auto shown = lines("\"No matches found!\"");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("#FF0000"), std::string::npos) << shown[0];
        EXPECT_EQ(beeps(), 1);
    } else {
        ASSERT_NE(listing(), nullptr);
        EXPECT_EQ(scenario.windowText(listing()), "Find");
        const auto names = listedNames();
        ASSERT_EQ(names.size(), c.listed.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(names[i].starts_with(c.listed[i].substr(0, 10))) << names[i];
        }
        // Rows are numbered from 1 in the listing, whatever their place in the index.
        EXPECT_FALSE(lines("\"   1 ").empty());
        scenario.key(VK_ESCAPE);
        EXPECT_EQ(listing(), nullptr);
    }
    EXPECT_EQ(indexStore().count(), static_cast<int>(kFixture.size()));
    EXPECT_FALSE(indexStore().modified(IndexKind::WebSites));
}

INSTANTIATE_TEST_SUITE_P(Keys, FindCases, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindTest, AsksWithItsCaptionPromptAndWidth) {
    start([] { testing::putItems(IndexKind::WebSites, kFixture); });
    character('f');
    ASSERT_NE(popup(), nullptr);
    scenario.type("w");
    HWND input = textInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(scenario.windowText(input), "Find [Web Sites]");
    EXPECT_EQ(controlText(input, 1000), "(will find each match in order/not case sensitive)");
    EXPECT_EQ(controlText(input, 1001), "Enter What?(*=ALL):  ");
    RECT r{};
    GetWindowRect(input, &r);
    EXPECT_EQ(r.right - r.left, (21 + 60) * 10);
    EXPECT_EQ(r.top, shellState().clientTop + 40);
    // The key can be at most 60 characters long.
    scenario.type(std::string(61, 'k'));
    EXPECT_EQ(controlText(input, 1002), std::string(60, 'k'));
    scenario.key(VK_ESCAPE);
    EXPECT_EQ(textInput(), nullptr);
    EXPECT_EQ(listing(), nullptr);
    EXPECT_EQ(beeps(), 1);
}

// A click on the main window puts the text input behind it; Alt+Tab brings it back, and the
// keys go on into its field.
TEST_F(FindTest, TheTextInputKeepsTheKeysWhenAltTabBringsItBack) {
    start([] { testing::putItems(IndexKind::WebSites, kFixture); });
    command(240);
    HWND input = textInput();
    ASSERT_NE(input, nullptr);
    scenario.type("SI");
    RECT r{};
    GetWindowRect(input, &r);
    scenario.click(r.left + 20, r.bottom + 100); // the main window, below the input
    ASSERT_NE(GetActiveWindow(), input);
    scenario.alt(VK_TAB);
    ASSERT_EQ(GetActiveWindow(), input);
    EXPECT_EQ(GetFocus(), GetDlgItem(input, 1002));
    scenario.type("TE T");
    EXPECT_EQ(controlText(input, 1002), "SITE T");
    scenario.key(VK_RETURN);
    ASSERT_NE(listing(), nullptr);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"SITE Two"}));
    scenario.key(VK_ESCAPE);
}

TEST_F(FindTest, TheIndexKeepsItsOrderAndNumbersAfterAFind) {
    start([] { testing::putItems(IndexKind::WebSites, kFixture); });
    command(241);
    answerTextInput("bob");
    ASSERT_NE(listing(), nullptr);
    scenario.key(VK_ESCAPE);
    scenario.clearTrace();
    command(200);
    ASSERT_NE(listing(), nullptr);
    const auto names = listedNames();
    ASSERT_EQ(names.size(), kFixture.size());
    EXPECT_EQ(names[0], "my site");
    EXPECT_FALSE(lines("\"   6 Bobby").empty());
    scenario.key(VK_ESCAPE);
}

struct SortCase {
    const char* name;
    int command;      // 210 Name, 211 Address
    const char* keys; // typed into the order pop-up
    std::vector<Item> items;
    std::vector<std::string> order; // the Names afterwards
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<Item> kUnsorted = {
    {"beta", "http://a.example/", ""},
    {"Alpha", "http://c.example/", ""},
    {"alpha", "http://b.example/", ""},
    {"Al", "http://d.example/", ""},
};

const SortCase kSortCases[] = {
    {"NameAscending", 210, "a", kUnsorted, {"Al", "Alpha", "alpha", "beta"}},
    {"NameDescending", 210, "d", kUnsorted, {"beta", "alpha", "Alpha", "Al"}},
    {"AddressAscending", 211, "a", kUnsorted, {"beta", "alpha", "Alpha", "Al"}},
    {"AddressDescending", 211, "d", kUnsorted, {"Al", "Alpha", "alpha", "beta"}},
    {"TwoOfThreeMarked",
     210,
     "a",
     {{kDeleted, "http://x/", ""}, {"zed", "http://y/", ""}, {kDeleted + "2", "http://z/", ""}},
     {"zed"}},
};

class SortCases : public ItemsTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortCases, OrdersCompactsAndMarksTheIndexModified) {
    const SortCase& c = GetParam();
    start([&c] { testing::putItems(IndexKind::WebSites, c.items); });
    command(c.command);
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(lines("\"SORT Order\"").empty());
    scenario.type(c.keys);
    EXPECT_EQ(popup(), nullptr);
    const auto shown = lines("\"SORTing ... Web data in memory!\"");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("#0000FF"), std::string::npos) << shown[0];
    EXPECT_EQ(testing::names(), c.order);
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
}

INSTANTIATE_TEST_SUITE_P(Orders, SortCases, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemsTest, SortWithoutAnOrderChangesNothing) {
    start([] { testing::putItems(IndexKind::WebSites, kUnsorted); });
    command(210);
    ASSERT_NE(popup(), nullptr);
    scenario.key(VK_ESCAPE);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(lines("SORTing").empty());
    EXPECT_EQ(testing::names(), (std::vector<std::string>{"beta", "Alpha", "alpha", "Al"}));
    EXPECT_FALSE(indexStore().modified(IndexKind::WebSites));
}

TEST_F(ItemsTest, SortOfTheEmailIndexSaysSo) {
    start([] {
        testing::putItems(IndexKind::EmailAddresses, {{"b", "b@x", ""}, {"a", "a@x", ""}});
        indexStore().setActive(IndexKind::EmailAddresses);
    });
    character('s');
    scenario.type("n"); // SORT ON Name
    ASSERT_NE(popup(), nullptr);
    scenario.type("a");
    EXPECT_FALSE(lines("\"SORTing ... E-Mail data in memory!\"").empty());
    EXPECT_EQ(testing::names(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace vellory
