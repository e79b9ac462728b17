// To Clipboard and From Clipboard: one item's Address as the clipboard's text, and a text from
// the clipboard as the Address of the next entry form.
#include "items/entry_form.h"
#include "store/index_store.h"
#include "views_fixture.h"

#include "win/windows.h"

#include <gtest/gtest.h>

namespace vellory {
namespace {

using testing::Item;
using testing::ViewsTest;

constexpr const char* kWebForm = "Vellory v3.0 - INPUT [Web Sites]";

const std::vector<Item> kItems = {
    {"Home", "http://home.example/   ", ""},
    {"Short", " x", ""},
    {"Mail", "mailto:someone@example.org", ""},
};

class Clipboard : public ViewsTest {
  protected:
    void startWithItems() {
        start([] { testing::putItems(IndexKind::WebSites, kItems); });
    }
    // To Clipboard from the menu, answering its prompt.
    void copyItem(const std::string& number) {
        command(13);
        ASSERT_NE(textInput(), nullptr);
        answerTextInput(number);
    }
    // The Address field of the next entry form, which is then cancelled.
    std::string nextFormAddress() {
        character('i');
        HWND f = form(kWebForm);
        if (f == nullptr) {
            ADD_FAILURE() << "no entry form";
            return "?";
        }
        std::string address = controlText(f, kAddressField);
        scenario.key(VK_ESCAPE);
        return address;
    }
};

TEST_F(Clipboard, ToClipboardPutsTheTrimmedAddress) {
    startWithItems();
    scenario.setClipboard("before");
    command(13);
    HWND input = textInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(scenario.windowText(input), "ClipBoard [Web Sites]");
    EXPECT_EQ(scenario.windowText(GetDlgItem(input, 1000)), "[between 1 && 3]");
    EXPECT_EQ(scenario.windowText(GetDlgItem(input, 1001)), "Enter file # ");
    answerTextInput("1");
    EXPECT_EQ(scenario.clipboard(), "http://home.example/");
    const auto said = lines("\"'http://home.example/' now in ClipBoard\"");
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].find("#800000"), std::string::npos) << said[0];
    EXPECT_EQ(indexStore().count(), 3);
}

TEST_F(Clipboard, ALeadingBlankAndOneLetterGiveTheLetter) {
    startWithItems();
    copyItem("2");
    EXPECT_EQ(scenario.clipboard(), "x");
    EXPECT_FALSE(lines("\"'x' now in ClipBoard\"").empty());
}

TEST_F(Clipboard, TheEnterKeyStartsToClipboardToo) {
    startWithItems();
    scenario.key(VK_RETURN);
    ASSERT_NE(textInput(), nullptr);
    answerTextInput("3");
    EXPECT_EQ(scenario.clipboard(), "mailto:someone@example.org");
}

TEST_F(Clipboard, ARefusedNumberLeavesTheClipboard) {
    startWithItems();
    scenario.setClipboard("before");
    for (const char* typed : {"4", "0", "abc"}) {
        SCOPED_TRACE(typed);
        scenario.clearTrace();
        copyItem(typed);
        EXPECT_FALSE(valueCheckRefusal().empty());
        EXPECT_EQ(scenario.clipboard(), "before");
        EXPECT_TRUE(lines("now in ClipBoard").empty());
    }
}

// The number is read as the value check reads it; 120 items let the field take 3 characters.
TEST_F(Clipboard, TheItemNumberIsReadAsTheValueCheckReadsIt) {
    start([] { testing::putWebItems(120); });
    for (const char* typed : {"3.9", "$3", "&h3", "%11", " 3a", "+3"}) {
        SCOPED_TRACE(typed);
        scenario.setClipboard("before");
        copyItem(typed);
        EXPECT_EQ(scenario.clipboard(), "http://site3.example/");
    }
}

TEST_F(Clipboard, ToClipboardOnAnEmptyIndexSaysThereIsNoData) {
    start();
    command(914);
    EXPECT_EQ(textInput(), nullptr);
    EXPECT_FALSE(lines("\"ClipBoard - No WEB data in Memory!\"").empty());
}

struct Fetched {
    const char* name;
    const char* clipboard;
    const char* said; // the status message, as the trace quotes it
    bool url;
};

void PrintTo(const Fetched& f, std::ostream* os) {
    *os << f.name;
}

const Fetched kFetched[] = {
    {"SmallLetterScheme", "http://example.org/page", "Retreived HTTP from ClipBoard!", true},
    {"SchemeInTheMiddle", "see ftp://files.example/", "Retreived SEE FTP from ClipBoard!", true},
    {"Accented", "caf\xe9://menu", "Retreived CAF\\xC9 from ClipBoard!", true},
    {"NoScheme", "www.example.org", "Incorrect format!!!", false},
};

class FromClipboard : public Clipboard, public ::testing::WithParamInterface<Fetched> {};

TEST_P(FromClipboard, TheTextWaitsForTheNextEntryFormOnly) {
    const Fetched& f = GetParam();
    startWithItems();
    scenario.setClipboard(f.clipboard);
    command(14);
    EXPECT_FALSE(lines(std::string("\"") + f.said + "\"").empty()) << f.said;
    EXPECT_EQ(dings(), f.url ? 1 : 0);
    EXPECT_EQ(beeps(), f.url ? 0 : 1);
    EXPECT_EQ(shellState().pendingAddress, f.clipboard);
    EXPECT_EQ(nextFormAddress(), f.clipboard);
    EXPECT_EQ(nextFormAddress(), "") << "used up by the first form";
    EXPECT_EQ(indexStore().count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Texts, FromClipboard, ::testing::ValuesIn(kFetched),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clipboard, AnEmptyClipboardHoldsNothing) {
    startWithItems();
    shellState().pendingAddress = "left over";
    command(915);
    EXPECT_FALSE(lines("\"ClipBoard does NOT hold anything!\"").empty());
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(shellState().pendingAddress, "");
    EXPECT_EQ(nextFormAddress(), "");
}

// A line copied with its line end: a record is one line of the index file, so a line end in it
// would split the item over two lines and Write's read-back would find the file corrupted and
// empty the index.
TEST_F(Clipboard, AFetchedLineEndDoesNotGetIntoTheRecord) {
    startWithItems();
    scenario.setClipboard("http://nl.example/\r\nsecond\n");
    command(14);
    EXPECT_FALSE(lines("\"Retreived HTTP from ClipBoard!\"").empty());
    character('i');
    HWND f = form(kWebForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(controlText(f, kAddressField), "http://nl.example/  second ");
    scenario.type("Fetched");
    scenario.key(VK_RETURN);
    ASSERT_EQ(indexStore().count(), 4);
    EXPECT_EQ(indexStore().entry(3), makeEntry("Fetched", "http://nl.example/  second", ""));
}

// A fetched address longer than the field shows as much as the item keeps: the field shows
// what OK stores, so nothing the user saw is cut away unseen.
TEST_F(Clipboard, ALongFetchedAddressShowsWhatTheItemKeeps) {
    startWithItems();
    const std::string longUrl = "http://long.example/" + std::string(60, 'p') + "/end";
    scenario.setClipboard(longUrl);
    command(14);
    EXPECT_FALSE(lines("\"Retreived HTTP from ClipBoard!\"").empty());
    character('i');
    HWND f = form(kWebForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(controlText(f, kAddressField), longUrl.substr(0, 60));
    scenario.type("Long");
    scenario.key(VK_RETURN);
    ASSERT_EQ(indexStore().count(), 4);
    EXPECT_EQ(indexStore().entry(3), makeEntry("Long", longUrl.substr(0, 60), ""));
}

} // namespace
} // namespace vellory
