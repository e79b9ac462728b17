// Modify through the dispatcher: the forms it offers one after the other, the answers and
// what each leaves in the index, the deletion mark and the closing message.
#include "items/entry_form.h"
#include "items_fixture.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellory {
namespace {

using testing::Item;
using testing::ItemsTest;

constexpr const char* kModifyForm = "Vellory v3.0 - Modify";

const std::vector<Item> kFive = {
    {"Alpha", "http://alpha.example/", "first"},     {"Beta", "http://beta.example/", "second"},
    {"Gamma", "http://gamma.example/", "third"},     {"Delta", "http://delta.example/", "fourth"},
    {"Epsilon", "http://epsilon.example/", "fifth"},
};

void clickButton(platform::Scenario& s, HWND form, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(form, id), &r);
    s.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class ModifyTest : public ItemsTest {
  protected:
    void startWith(const std::vector<Item>& items) {
        start([items] { testing::putItems(IndexKind::WebSites, items); });
    }
    // Modify on the field with the key; the first form is then open, or none matched.
    void modify(int command, const std::string& key) {
        this->command(command);
        ASSERT_NE(textInput(), nullptr);
        scenario.clearTrace();
        answerTextInput(key);
    }
    HWND current() const { return form(kModifyForm); }
    int formsOpened() const {
        int n = 0;
        for (const std::string& line : lines("created")) {
            n += line.find("\"VelloryEntryForm\"") != std::string::npos ? 1 : 0;
        }
        return n;
    }
    std::string field(int id) const { return controlText(current(), id); }
    void setField(int id, const std::string& text) {
        HWND edit = GetDlgItem(current(), id);
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, 0, -1);
        scenario.key(VK_DELETE);
        scenario.type(text);
    }
    const IndexEntry& item(int i) const { return indexStore().entry(i); }
};

TEST_F(ModifyTest, OffersEachMatchWithItsFieldsAndNumber) {
    startWith(kFive);
    modify(221, "ETA.EXAMPLE");
    HWND f = current();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(field(kItemNumberLine), " #2");
    EXPECT_EQ(field(kNameField), "Beta");
    EXPECT_EQ(field(kAddressField), "http://beta.example/");
    EXPECT_EQ(field(1006), "second");
    EXPECT_EQ(GetFocus(), GetDlgItem(f, kAddressField));
    for (int id : {IDYES, IDNO, IDABORT}) {
        EXPECT_NE(GetDlgItem(f, id), nullptr) << id;
    }
    EXPECT_EQ(GetDlgItem(f, IDOK), nullptr);
    // Enter and Esc are no answers here.
    scenario.key(VK_RETURN);
    scenario.key(VK_ESCAPE);
    EXPECT_EQ(current(), f);
    scenario.alt('N');
    scenario.runFor(500);
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(lines("\"1 matches to ETA.EXAMPLE found!\"").empty());
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(192, 192, 192));
}

TEST_F(ModifyTest, StarWithNoNoNoShowsThreeFormsAndChangesNothing) {
    startWith({kFive[0], kFive[1], kFive[2]});
    modify(220, "*");
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(current(), nullptr) << i;
        EXPECT_EQ(field(kItemNumberLine), " #" + std::to_string(i + 1));
        clickButton(scenario, current(), IDNO);
    }
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(formsOpened(), 3);
    const auto shown = lines("\"3 matches to * found!\"");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("#0000FF"), std::string::npos) << shown[0];
    EXPECT_EQ(testing::names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
}

TEST_F(ModifyTest, AbortAtTheSecondOfFiveKeepsTheFirstChange) {
    startWith(kFive);
    modify(220, "*");
    setField(1006, "changed");
    scenario.alt('Y');
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(field(kItemNumberLine), " #2");
    scenario.alt('A');
    scenario.runFor(500);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(formsOpened(), 2);
    EXPECT_FALSE(lines("\"2 matches to * found!\"").empty());
    EXPECT_EQ(item(0), makeEntry("Alpha", "http://alpha.example/", "changed"));
    EXPECT_EQ(item(1), makeEntry("Beta", "http://beta.example/", "second"));
}

// A NUL in a record read from a file would end the field's text in the form, and Yes would
// then cut the field there: it is offered as a blank, the whole field with it.
TEST_F(ModifyTest, ANulInAFieldIsOfferedAsABlank) {
    startWith({{std::string("Bob\0Smith", 9), "http://bob.example/", std::string("a\0b", 3)}});
    modify(220, "*");
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(field(kNameField), "Bob Smith");
    EXPECT_EQ(field(1006), "a b");
    scenario.alt('Y');
    scenario.runFor(500);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(item(0), makeEntry("Bob Smith", "http://bob.example/", "a b"));
}

TEST_F(ModifyTest, EmptyingTheNameMarksTheItemDeleted) {
    startWith(kFive);
    modify(220, "gamma");
    setField(kNameField, "");
    setField(kAddressField, "http://new.example/");
    clickButton(scenario, current(), IDYES);
    const IndexEntry& marked = item(2);
    EXPECT_TRUE(marked.isDeleted());
    const std::string oldName(makeEntry("Gamma", "", "").field(Field::Name));
    EXPECT_EQ(marked.field(Field::Name), "\xFB" + oldName.substr(1));
    EXPECT_EQ(marked.field(Field::Address),
              makeEntry("", "http://new.example/", "").field(Field::Address));
    EXPECT_EQ(indexStore().count(), 5);
}

TEST_F(ModifyTest, ANameOfBlanksCountsAsFilled) {
    startWith(kFive);
    modify(220, "delta");
    setField(kNameField, "  ");
    scenario.alt('Y');
    EXPECT_FALSE(item(3).isDeleted());
    EXPECT_EQ(item(3), makeEntry("  ", "http://delta.example/", "fourth"));
}

TEST_F(ModifyTest, YesWithAnEmptyAddressLeavesTheItem) {
    startWith(kFive);
    modify(220, "beta");
    setField(kAddressField, "");
    scenario.clearTrace();
    scenario.alt('Y');
    EXPECT_EQ(item(1), makeEntry("Beta", "http://beta.example/", "second"));
    EXPECT_GE(beeps(), 1);
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
}

TEST_F(ModifyTest, NoMatchSaysSo) {
    startWith(kFive);
    modify(220, "omega");
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(lines("\"No matches found!\"").empty());
    EXPECT_FALSE(indexStore().modified(IndexKind::WebSites));
}

struct ModifyWayOut {
    const char* name;
    void (*act)(platform::Scenario&, HWND form);
    bool goesOn;
    int beeps; // Yes dings; No beeps as it leaves the item; Abort beeps for that too
};

void PrintTo(const ModifyWayOut& w, std::ostream* os) {
    *os << w.name;
}

const ModifyWayOut kModifyWaysOut[] = {
    {"YesButton", [](platform::Scenario& s, HWND f) { clickButton(s, f, IDYES); }, true, 0},
    {"AltY", [](platform::Scenario& s, HWND) { s.alt('Y'); }, true, 0},
    {"NoButton", [](platform::Scenario& s, HWND f) { clickButton(s, f, IDNO); }, true, 1},
    {"AltN", [](platform::Scenario& s, HWND) { s.alt('N'); }, true, 1},
    {"AbortButton", [](platform::Scenario& s, HWND f) { clickButton(s, f, IDABORT); }, false, 2},
    {"AltA", [](platform::Scenario& s, HWND) { s.alt('A'); }, false, 2},
    {"AltF4", [](platform::Scenario& s, HWND) { s.alt(VK_F4); }, false, 2},
    {"RightButton", [](platform::Scenario& s, HWND) { s.rightClick(500, 500); }, false, 2},
};

class ModifyExit : public ModifyTest, public ::testing::WithParamInterface<ModifyWayOut> {};

TEST_P(ModifyExit, AnswersAndGoesOnOrStops) {
    const ModifyWayOut& way = GetParam();
    startWith({kFive[0], kFive[1]});
    modify(220, "*");
    HWND first = current();
    ASSERT_NE(first, nullptr);
    scenario.clearTrace();
    way.act(scenario, first);
    scenario.runFor(500);
    EXPECT_EQ(beeps(), way.beeps);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(scenario.ended());
    if (way.goesOn) {
        ASSERT_NE(current(), nullptr);
        EXPECT_EQ(field(kItemNumberLine), " #2");
        scenario.alt('N');
        EXPECT_FALSE(lines("\"2 matches to * found!\"").empty());
    } else {
        EXPECT_EQ(current(), nullptr);
        EXPECT_FALSE(lines("\"1 matches to * found!\"").empty());
    }
    EXPECT_EQ(current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, ModifyExit, ::testing::ValuesIn(kModifyWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vellory
