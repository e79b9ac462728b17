// Print Item: the starting number, the question per item, and the bytes on "lpt1:" exactly as
// the printer gets them; the printer check of the Print command before it.
#include "store/index_store.h"
#include "views_fixture.h"

#include "win/windows.h"

#include <gtest/gtest.h>
#include <regex>

namespace vellory {
namespace {

using testing::Item;
using testing::ItemsTest;
using testing::ViewsTest;

constexpr const char* kEsc = "\x1b";
constexpr const char* kCrLf = "\r\n";

const std::string kRule = std::string(70, '-') + kCrLf;
// The printer's set-up, then the run's header (file, count, time, date).
const std::string kRunStart = std::string(kEsc) + "@" + kEsc + "P" + kEsc + "l\x08" + kEsc +
                              "N\x08" + kEsc + "~\x01" + "WEB.IDX (3 files)" +
                              std::string(20, ' ') + "HH:MM:SS    Sun, Jan 5/97" + kCrLf + kRule;
const std::string kRunEnd = std::string("\f\a") + kEsc + "@";

std::string bold(const std::string& text) {
    return std::string(kEsc) + "G" + text + kEsc + "H" + kCrLf;
}

const std::vector<Item> kItems = {
    {"  Home page  ", " http://home.example/", "Where it starts"},
    {"Second", "http://second.example/",
     std::string(60, 'a') + "  and the rest of a long What? text  "},
    {"Third", "http://third.example/", std::string(60, 'b')},
};

std::string block(int n) {
    const Item& item = kItems[static_cast<std::size_t>(n - 1)];
    auto trim = [](const std::string& s) {
        const auto a = s.find_first_not_of(' ');
        return a == std::string::npos ? std::string()
                                      : s.substr(a, s.find_last_not_of(' ') - a + 1);
    };
    std::string what = item.what.substr(0, std::min<std::size_t>(60, item.what.size()));
    std::string out = bold("File #" + std::to_string(n)) + bold("   Name: " + trim(item.name)) +
                      bold("Address: " + trim(item.address)) + "   What? " + trim(what) + kCrLf;
    if (item.what.size() > 60 && !trim(item.what.substr(60)).empty()) {
        out += std::string(9, ' ') + trim(item.what.substr(60)) + kCrLf;
    }
    return out + kRule;
}

class PrintItems : public ViewsTest {
  protected:
    void startWithItems() {
        start([] {
            testing::putItems(IndexKind::WebSites, kItems);
            indexStore().setFilePath(IndexKind::WebSites, "C:\\WEB.IDX");
        });
    }
    // Print Item from the menu, starting at `first`.
    void printFrom(const std::string& first) {
        command(231);
        ASSERT_NE(textInput(), nullptr);
        answerTextInput(first);
    }
    // The question now open, answered with a key; its trace line.
    std::string answer(char key) {
        clearQuestions();
        scenario.type(std::string(1, key));
        const auto boxes = answeredBoxes();
        return boxes.empty() ? std::string() : boxes.back();
    }
    void clearQuestions() { scenario.clearTrace(); }
    HWND question() const { return FindWindow("#32770", "Vellory v3.0 - Print Item"); }
    // The bytes on "lpt1:", the time of day in the run's header as HH:MM:SS (the virtual
    // clock moves with each ding).
    std::string printed() const {
        return std::regex_replace(scenario.printedToLpt(), std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"),
                                  "HH:MM:SS");
    }
};

TEST_F(PrintItems, TheStartingPromptNamesTheRange) {
    startWithItems();
    command(231);
    HWND input = textInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(scenario.windowText(input), "Print Item [Web Sites]");
    EXPECT_EQ(scenario.windowText(GetDlgItem(input, 1000)), "[between 1 && 3]");
    EXPECT_FALSE(lines("\"[between 1 & 3]\"").empty()) << "shown with one ampersand";
    EXPECT_EQ(scenario.windowText(GetDlgItem(input, 1001)), "Enter starting file # ");
    scenario.key(VK_ESCAPE);
    // A cancelled prompt leaves an empty text, which the value check refuses.
    EXPECT_EQ(valueCheckRefusal(), "Input Error, NOT numeric!");
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(scenario.printedToLpt(), "");
}

TEST_F(PrintItems, YesNoAndCancelGiveTheirBlocks) {
    startWithItems();
    printFrom("1");
    std::string asked = answer('y');
    EXPECT_NE(asked.find("\"File #1 is HOME PAGE! Print this one?\""), std::string::npos) << asked;
    EXPECT_NE(asked.find("Vellory v3.0 - Print Item"), std::string::npos) << asked;
    asked = answer('n');
    EXPECT_NE(asked.find("\"File #2 is SECOND! Print this one?\""), std::string::npos) << asked;
    asked = answer('y');
    EXPECT_NE(asked.find("File #3 is THIRD!"), std::string::npos) << asked;
    EXPECT_EQ(question(), nullptr) << "none after the last item";
    EXPECT_EQ(printed(), kRunStart + block(1) + block(3) + kRunEnd);
}

// A NUL in a record read from a file shows as a blank, in the question as on paper.
TEST_F(PrintItems, ANulInARecordIsAskedAboutAndPrintedAsABlank) {
    start([] {
        testing::putItems(IndexKind::WebSites, {{std::string("Bob\0Smith", 9),
                                                 "http://bob.example/", std::string("a\0b", 3)}});
        indexStore().setFilePath(IndexKind::WebSites, "C:\\WEB.IDX");
    });
    printFrom("1");
    const std::string asked = answer('y');
    EXPECT_NE(asked.find("\"File #1 is BOB SMITH! Print this one?\""), std::string::npos) << asked;
    const std::string out = printed();
    EXPECT_NE(out.find(bold("   Name: Bob Smith")), std::string::npos) << out;
    EXPECT_NE(out.find("   What? a b\r\n"), std::string::npos) << out;
    EXPECT_EQ(out.find('\0'), std::string::npos);
}

TEST_F(PrintItems, ALongWhatTextGetsItsContinuationLine) {
    startWithItems();
    printFrom("2");
    answer('y');
    answer('n');
    EXPECT_EQ(printed(), kRunStart + block(2) + kRunEnd);
    EXPECT_NE(block(2).find(std::string(9, ' ') + "and the rest"), std::string::npos);
}

TEST_F(PrintItems, CancelStopsAfterItsItemAndStillEndsTheRun) {
    startWithItems();
    printFrom("2");
    answer('c');
    EXPECT_EQ(question(), nullptr) << "none after Cancel";
    EXPECT_EQ(printed(), kRunEnd);
}

TEST_F(PrintItems, EveryAnswerNoStillSendsFormFeedBellAndReset) {
    startWithItems();
    printFrom("1");
    for (int i = 0; i < 3; ++i) {
        answer('n');
    }
    EXPECT_EQ(printed(), kRunEnd);
}

TEST_F(PrintItems, TheRunHeaderTellsWhenItsFirstBlockWasPrinted) {
    startWithItems();
    printFrom("1");
    answer('n');
    // Ten minutes at the second question (the run began at about 09:05).
    scenario.advance(10 * 60 * 1000);
    answer('y');
    answer('n');
    std::smatch time;
    const std::string bytes = scenario.printedToLpt();
    ASSERT_TRUE(std::regex_search(bytes, time, std::regex("files\\) +([0-9]{2}):([0-9]{2}):")))
        << bytes;
    EXPECT_EQ(time[1].str(), "09");
    EXPECT_GE(std::stoi(time[2].str()), 15) << bytes;
}

TEST_F(PrintItems, ANumberOutOfRangeSendsNothing) {
    startWithItems();
    printFrom("4");
    EXPECT_EQ(valueCheckRefusal(), "Out of Range ...");
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(scenario.printedToLpt(), "");
}

class NoPrinter : public ItemsTest {
  protected:
    static platform::ScenarioSetup withoutPort() {
        platform::ScenarioSetup setup = testing::withDing();
        setup.lpt1Capture = false;
        return setup;
    }
    NoPrinter() : ItemsTest(withoutPort()) {}
};

TEST_F(NoPrinter, PrintSaysThePrinterIsNotReady) {
    start([] { testing::putWebItems(3); });
    for (CommandId id : {230, 231, static_cast<int>('p'), 904}) {
        SCOPED_TRACE(id);
        scenario.clearTrace();
        if (id == 'p') {
            character(id);
        } else {
            command(id);
        }
        EXPECT_FALSE(lines("\"Printer NOT ready!\"").empty());
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(textInput(), nullptr);
        EXPECT_EQ(beeps(), 1);
    }
}

} // namespace
} // namespace vellory
