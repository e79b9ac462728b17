// New items through the Input command: the entry form's look, its ways out, the duplicate
// rules of each kind, the field limits, the pending address and the full index.
#include "items/entry_form.h"
#include "items_fixture.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

namespace vellory {
namespace {

using testing::Item;
using testing::ItemsTest;

// The tests look the form up by this caption, and AddsOrRefuses expects the refusal box to carry
// the same one.
constexpr const char* kWebForm = "Vellory v3.0 - INPUT [Web Sites]";
constexpr const char* kEmailForm = "Vellory v3.0 - INPUT [E-Mail Addresses]";

RECT screenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Both client origins are mapped to the screen and subtracted, so the result is in the parent's
// client coordinates and does not depend on where the form stands.
POINT clientPlace(HWND parent, HWND child) {
    POINT p{0, 0};
    ClientToScreen(child, &p);
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    return {p.x - origin.x, p.y - origin.y};
}

// fill() leaves the focus in the Address field: one more Tab reaches What, while Enter at that
// point stores the item with What empty.
class NewItem : public ItemsTest {
  protected:
    // Name, Tab, Address into the open form.
    void fill(const std::string& name, const std::string& address) {
        scenario.type(name);
        scenario.key(VK_TAB);
        scenario.type(address);
    }
};

TEST_F(NewItem, AnEmptyIndexStartsAtItemNumberOne) {
    start();
    // With no items at all the command asks first, so a "y" has to be typed before the form can be
    // looked up; the tests that put items in beforehand go straight from 'i' to the form.
    character('i');
    scenario.type("y"); // start a new file
    HWND f = form(kWebForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(controlText(f, kItemNumberLine), " #1");
    EXPECT_EQ(shellState().operationName, "INPUT [Web Sites]");
    const RECT r = screenRect(f);
    // Centred across a screen 1024 wide: (1024 - 360) / 2 gives a left edge of 332.
    EXPECT_EQ(r.left, (1024 - 360) / 2);
    EXPECT_EQ(r.top, shellState().clientTop + 50);
    EXPECT_EQ(r.right - r.left, 360);
    EXPECT_EQ(r.bottom - r.top, 220);
    EXPECT_EQ(GetFocus(), GetDlgItem(f, kNameField));
    EXPECT_EQ(controlText(f, 1001), "Name:");
    EXPECT_EQ(controlText(f, 1002), "Address:");
    EXPECT_EQ(controlText(f, 1003), "What?:");
    EXPECT_EQ(clientPlace(f, GetDlgItem(f, IDOK)).x, 75);
    EXPECT_EQ(clientPlace(f, GetDlgItem(f, IDCANCEL)).x, 210);
    EXPECT_EQ(GetDlgItem(f, IDYES), nullptr);
    // The number line in bold red, the labels in blue, all on light grey.
    const auto numberLine = lines("text: \" #1\" at");
    // Ends the test when no such line was traced, because numberLine[0] below must not be read
    // from an empty vector.
    ASSERT_FALSE(numberLine.empty());
    EXPECT_NE(numberLine[0].find("#FF0000"), std::string::npos) << numberLine[0];
    EXPECT_NE(numberLine[0].find(" 700"), std::string::npos) << numberLine[0];
    const auto label = lines("text: \"Address:\" at");
    ASSERT_FALSE(label.empty());
    EXPECT_NE(label[0].find("#0000FF"), std::string::npos) << label[0];
    EXPECT_FALSE(lines("ding").empty());
    // What is left alone here, so the entry expected below has an empty third field.
    fill("First", "http://first.example/");
    scenario.key(VK_RETURN);
    EXPECT_EQ(form(kWebForm), nullptr);
    ASSERT_EQ(indexStore().count(), 1);
    // Entries count from 0 while the form counts from 1: the item announced as #1 is entry(0).
    EXPECT_EQ(indexStore().entry(0), makeEntry("First", "http://first.example/", ""));
    EXPECT_TRUE(indexStore().modified(IndexKind::WebSites));
}

// The number shown is the item count plus one. Four items give " #5", and the new item is appended
// behind them as entry(4).
TEST_F(NewItem, TheNumberFollowsTheItemsAlreadyThere) {
    start([] { testing::putWebItems(4); });
    character('i');
    HWND f = form(kWebForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(controlText(f, kItemNumberLine), " #5");
    fill("Fifth", "http://fifth.example/");
    scenario.key(VK_TAB);
    scenario.type("five of them");
    scenario.key(VK_RETURN);
    ASSERT_EQ(indexStore().count(), 5);
    EXPECT_EQ(indexStore().entry(4), makeEntry("Fifth", "http://fifth.example/", "five of them"));
}

// One input attempt against a prepared index. Only the name and address of typed are entered, so
// its third member has no effect and stays empty in the table. A case with added false and no
// message expects a refusal by beep alone, without a box.
struct AddCase {
    const char* name;
    IndexKind kind;
    std::vector<Item> existing;
    Item typed;
    bool added;
    const char* message; // the refusal's box, or nullptr
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

// The mark takes the place of the first letter. This string must be defined before kAddCases,
// which copies it: both are initialised at run time, and within one file that happens in order of
// definition.
const std::string kDeletedName = std::string(1, static_cast<char>(DeletedMark)) + "ld site";
constexpr const char* kWebDuplicate = "This WEB SITE already exists!";
constexpr const char* kEmailDuplicate = "This E-MAIL ADDRESS already exists!";

// For web sites the address alone decides: the comparison is case-sensitive, ignores trailing
// blanks, counts leading ones and includes items carrying the deleted mark. For e-mail addresses
// the name and address must both match, so "Anne" may share the address of "Ann" and a different
// What does not help. An empty name or address is refused, yet a single blank passes as a name.
const AddCase kAddCases[] = {
    {"WebSameAddressOtherName",
     IndexKind::WebSites,
     {{"Site A", "http://a.example/", ""}},
     {"Other", "http://a.example/", ""},
     false,
     kWebDuplicate},
    {"WebAddressInOtherCase",
     IndexKind::WebSites,
     {{"Site A", "http://a.example/", ""}},
     {"Site A", "HTTP://A.example/", ""},
     true,
     nullptr},
    {"WebTrailingBlanksMakeNoDifference",
     IndexKind::WebSites,
     {{"Site A", "http://a.example/", ""}},
     {"Site B", "http://a.example/  ", ""},
     false,
     kWebDuplicate},
    {"WebLeadingBlankMakesADifference",
     IndexKind::WebSites,
     {{"Site A", "http://a.example/", ""}},
     {"Site B", " http://a.example/", ""},
     true,
     nullptr},
    {"WebMarkedItemsCountToo",
     IndexKind::WebSites,
     {{kDeletedName, "http://old.example/", ""}},
     {"New", "http://old.example/", ""},
     false,
     kWebDuplicate},
    {"EmailSameAddressOtherName",
     IndexKind::EmailAddresses,
     {{"Ann", "ann@mail.example", ""}},
     {"Anne", "ann@mail.example", ""},
     true,
     nullptr},
    {"EmailSameNameAndAddress",
     IndexKind::EmailAddresses,
     {{"Ann", "ann@mail.example", "old"}},
     {"Ann", "ann@mail.example", ""},
     false,
     kEmailDuplicate},
    {"EmptyName",
     IndexKind::WebSites,
     {{"Site A", "http://a.example/", ""}},
     {"", "http://b.example/", ""},
     false,
     nullptr},
    {"EmptyAddress",
     IndexKind::WebSites,
     {{"Site A", "http://a.example/", ""}},
     {"Site B", "", ""},
     false,
     nullptr},
    {"BlankNameIsFilled",
     IndexKind::WebSites,
     {{"Site A", "http://a.example/", ""}},
     {" ", "http://b.example/", ""},
     true,
     nullptr},
};

// The fixture already is a GoogleTest test class through NewItem, so only the parameter interface
// is added; TestWithParam would bring in a second Test base.
class NewItemRules : public NewItem, public ::testing::WithParamInterface<AddCase> {};

TEST_P(NewItemRules, AddsOrRefuses) {
    const AddCase& c = GetParam();
    // The items go into the index of the case's kind, which is also made active, since the active
    // index decides which of the two forms 'i' opens.
    start([&c] {
        testing::putItems(c.kind, c.existing);
        indexStore().setActive(c.kind);
    });
    const char* caption = c.kind == IndexKind::WebSites ? kWebForm : kEmailForm;
    character('i');
    ASSERT_NE(form(caption), nullptr);
    fill(c.typed.name, c.typed.address);
    scenario.key(VK_RETURN);
    if (c.message != nullptr) {
        // The refusal is shown over the form, which closes once it is answered.
        EXPECT_NE(form(caption), nullptr);
        // This second Enter answers the box. The first one only submitted the form.
        scenario.key(VK_RETURN);
        const auto boxes = answeredBoxes();
        // Exactly one box is required before boxes[0] is read; a second box would mean the refusal
        // was reported twice.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(std::string("\"") + c.message + "\" caption \"" + caption + "\""),
                  std::string::npos)
            << boxes[0];
        EXPECT_NE(boxes[0].find("style 64"), std::string::npos) << boxes[0];
    } else {
        EXPECT_TRUE(answeredBoxes().empty());
    }
    EXPECT_EQ(form(caption), nullptr);
    const IndexStore& store = indexStore();
    // Each case starts with one item, so the count ends at 2 when the item is added and stays at 1
    // when it is refused.
    ASSERT_EQ(store.count(), static_cast<int>(c.existing.size() + (c.added ? 1 : 0)));
    // A refusal must also leave the index unmodified, or it would count as changed although
    // nothing was stored.
    EXPECT_EQ(store.modified(c.kind), c.added);
    if (c.added) {
        EXPECT_EQ(store.entry(store.count() - 1), makeEntry(c.typed.name, c.typed.address, ""));
    } else {
        // Both kinds of refusal beep, with a message box or without one.
        EXPECT_GE(beeps(), 1);
    }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, NewItemRules, ::testing::ValuesIn(kAddCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One way of closing the filled form. The form handle is passed to act for the entries that need a
// button of it; the keyboard entries ignore it.
struct FormWayOut {
    const char* name;
    void (*act)(platform::Scenario&, HWND form);
    bool added;
};

void PrintTo(const FormWayOut& w, std::ostream* os) {
    *os << w.name;
}

// Goes by the window's current screen rectangle, so the click still lands on the button if the
// form is placed elsewhere.
void clickCentre(platform::Scenario& s, HWND window) {
    const RECT r = screenRect(window);
    s.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// FormWayOut. A new entry must keep to that and take all it needs from the two arguments.
const FormWayOut kFormWaysOut[] = {
    {"OkButton", [](platform::Scenario& s, HWND f) { clickCentre(s, GetDlgItem(f, IDOK)); }, true},
    {"Enter", [](platform::Scenario& s, HWND) { s.key(VK_RETURN); }, true},
    {"AltO", [](platform::Scenario& s, HWND) { s.alt('O'); }, true},
    {"CancelButton", [](platform::Scenario& s, HWND f) { clickCentre(s, GetDlgItem(f, IDCANCEL)); },
     false},
    {"Esc", [](platform::Scenario& s, HWND) { s.key(VK_ESCAPE); }, false},
    {"AltC", [](platform::Scenario& s, HWND) { s.alt('C'); }, false},
    {"AltF4", [](platform::Scenario& s, HWND) { s.alt(VK_F4); }, false},
    {"RightButton", [](platform::Scenario& s, HWND) { s.rightClick(500, 500); }, false},
};

class NewItemWayOut : public NewItem, public ::testing::WithParamInterface<FormWayOut> {};

TEST_P(NewItemWayOut, ClosesTheFormWithOrWithoutTheItem) {
    const FormWayOut& way = GetParam();
    start([] { testing::putWebItems(2); });
    character('i');
    HWND f = form(kWebForm);
    ASSERT_NE(f, nullptr);
    fill("Third", "http://third.example/");
    // Forgets what was traced while the form opened and was filled, so the sounds checked at the
    // end come from the way out alone.
    scenario.clearTrace();
    way.act(scenario, f);
    scenario.runFor(500);
    // Checks the handle itself, so the form has to be destroyed and not merely hidden.
    EXPECT_FALSE(IsWindow(f));
    // Closing the form must not end the program with it, which matters most for Alt+F4.
    EXPECT_FALSE(scenario.ended());
    EXPECT_EQ(indexStore().count(), way.added ? 3 : 2);
    // OK dings; Cancel beeps.
    if (way.added) {
        EXPECT_EQ(beeps(), 0);
        EXPECT_FALSE(lines("ding").empty());
    } else {
        EXPECT_GE(beeps(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, NewItemWayOut, ::testing::ValuesIn(kFormWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewItem, TheFieldsTakeSixtySixtyAndOneHundredTwentyCharacters) {
    start([] { testing::putWebItems(1); });
    character('i');
    // Each text is one character longer than its field takes. The surplus character is dropped and
    // the item is still added, with 60, 60 and 120 characters.
    const std::string name(61, 'n');
    const std::string address(61, 'a');
    const std::string what(121, 'w');
    fill(name, address);
    scenario.key(VK_TAB);
    scenario.type(what);
    scenario.key(VK_RETURN);
    ASSERT_EQ(indexStore().count(), 2);
    const IndexEntry& added = indexStore().entry(1);
    EXPECT_EQ(added.field(Field::Name), std::string(60, 'n'));
    EXPECT_EQ(added.field(Field::Address), std::string(60, 'a'));
    EXPECT_EQ(added.field(Field::What), std::string(120, 'w'));
}

// The pending address is used up when the form opens, not when it is saved: it is already empty
// while the first form is still up. Cancelling that form therefore does not bring the address back
// for the second one.
TEST_F(NewItem, APendingAddressFillsTheNextFormOnly) {
    start([] {
        testing::putWebItems(1);
        shellState().pendingAddress = "http://clip.example/";
    });
    character('i');
    HWND f = form(kWebForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(controlText(f, kAddressField), "http://clip.example/");
    EXPECT_EQ(shellState().pendingAddress, "");
    scenario.key(VK_ESCAPE);
    ASSERT_EQ(form(kWebForm), nullptr);
    character('i');
    f = form(kWebForm);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(controlText(f, kAddressField), "");
    scenario.key(VK_ESCAPE);
}

// A click on the main window takes the activation away from the form; a click on the form's
// caption brings it back with the keys going to the field they went to before.
TEST_F(NewItem, TheFieldKeepsTheKeysWhenTheFormIsActivatedAgain) {
    start([] { testing::putWebItems(1); });
    character('i');
    HWND f = form(kWebForm);
    ASSERT_NE(f, nullptr);
    scenario.type("ab");
    scenario.key(VK_TAB);
    scenario.type("http://");
    const RECT r = screenRect(f);
    scenario.click(r.left + 40, r.bottom + 100); // the main window, below the form
    // Without this loss of activation the second click would restore nothing and the test would
    // prove nothing.
    ASSERT_NE(GetActiveWindow(), f);
    scenario.click(r.left + 40, r.top + 8); // the form's caption
    ASSERT_EQ(GetActiveWindow(), f);
    EXPECT_EQ(GetFocus(), GetDlgItem(f, kAddressField));
    scenario.type("back.example/");
    EXPECT_EQ(controlText(f, kAddressField), "http://back.example/");
    scenario.key(VK_RETURN);
    ASSERT_EQ(indexStore().count(), 2);
    EXPECT_EQ(indexStore().entry(1), makeEntry("ab", "http://back.example/", ""));
}

// Start-up with little memory gives a capacity of 0: room for one item.
class FullIndex : public ItemsTest {
  protected:
    // Static because it runs to build the argument of the base constructor, before the FullIndex
    // object exists.
    static platform::ScenarioSetup littleMemory() {
        platform::ScenarioSetup setup = testing::withDing();
        setup.freeMemory = 400000;
        return setup;
    }
    FullIndex() : ItemsTest(littleMemory()) {}
};

TEST_F(FullIndex, RefusesWithAMessageAndAddsNothing) {
    start([] { testing::putWebItems(1); });
    // Confirms the precondition: at capacity 0 the single item put in above already fills the
    // index, so the next input has to be refused.
    ASSERT_EQ(indexStore().capacity, 0);
    character('i');
    // The refusal comes before any form is shown, unlike a duplicate, which is found only when the
    // form is submitted.
    EXPECT_EQ(form(kWebForm), nullptr);
    EXPECT_FALSE(lines("\"INPUT [Web Sites] - No room left for another item!\"").empty());
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(indexStore().count(), 1);
}

} // namespace
} // namespace vellory
