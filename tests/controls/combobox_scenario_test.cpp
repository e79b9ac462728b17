// The drop-down list combo box on the headless host: the notifications of focus, opening,
// choosing and closing, in their order, and the selection they leave.
#include "form_program.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::Scenario;

namespace {

// Builds a small form with a combo box, drives it with keys, clicks and messages, and checks what
// the control reports and what its parent is told. The notifications gather in the record behind
// form::seen(), which told() reads and empties, so a check covers what came since the call before.
// Some tests call told() just to throw away what the setup caused. Click points are worked out
// from the window's present rectangle, so they follow its size.
constexpr int kCombo = 8;
constexpr int kEdit = 9;

// The height of 150 is the room for the open list, not the height of the closed control. No item
// is selected at the start.
void startCombo(Scenario& s) {
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        HWND e = form::control(f, "edit", "", WS_BORDER | WS_TABSTOP, 10, 10, 100, 20, kEdit);
        HWND c = form::control(f, "combobox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 10,
                               40, 120, 150, kCombo);
        for (const char* t : {"[-a-]", "[-c-]", "[-d-]"}) {
            SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        }
        // The focus starts in the edit field, so that the first Tab or click that reaches the
        // combo box brings CBN_SETFOCUS.
        SetFocus(e);
    })));
}

HWND combo() {
    return form::item(kCombo);
}

// The notifications since the last call.
std::vector<int> told() {
    // The codes are read before the record is emptied. Emptying it drops the other controls'
    // notifications as well.
    auto codes = form::codesOf(kCombo);
    form::seen().commands.clear();
    return codes;
}

// The middle of the closed control in screen coordinates, which is what the scenario's click
// takes.
POINT face() {
    RECT r;
    GetWindowRect(combo(), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The screen point of a row of the open list: the list lies just below the face.
POINT listRow(int i) {
    RECT face{};
    GetWindowRect(combo(), &face);
    int h = static_cast<int>(SendMessage(combo(), CB_GETITEMHEIGHT, 0, 0));
    if (h <= 0) {
        h = 16;
    }
    // Half a row more aims at the middle of the row: with rows 16 high, row 1 is hit 1 + 16 + 8 =
    // 25 below the face.
    return {face.left + 10, face.bottom + 1 + i * h + h / 2};
}

using V = std::vector<int>;

TEST(ComboBoxScenario, MouseOpensAndChoosesWithItsNotifications) {
    Scenario s;
    startCombo(s);
    told();
    POINT p = face();
    s.click(p.x, p.y);
    // The focus arrives before the list opens, both from the one click.
    EXPECT_EQ(told(), (V{CBN_SETFOCUS, CBN_DROPDOWN}));
    EXPECT_TRUE(SendMessage(combo(), CB_GETDROPPEDSTATE, 0, 0));
    POINT item = listRow(1);
    s.click(item.x, item.y);
    // The parent hears of the new selection while the list still counts as open; CBN_CLOSEUP comes
    // last.
    EXPECT_EQ(told(), (V{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_FALSE(SendMessage(combo(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo(), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), combo());
}

TEST(ComboBoxScenario, KeysOpenChooseAndCancel) {
    Scenario s;
    startCombo(s);
    s.key(VK_TAB);
    EXPECT_EQ(told(), (V{CBN_SETFOCUS}));
    s.key(VK_F4);
    EXPECT_EQ(told(), (V{CBN_DROPDOWN}));
    s.key(VK_DOWN);
    EXPECT_EQ(told(), (V{CBN_SELCHANGE}));
    s.key(VK_RETURN);
    EXPECT_EQ(told(), (V{CBN_SELENDOK, CBN_CLOSEUP}));
    // With nothing selected, the first Down goes to row 0, and Return keeps it.
    EXPECT_EQ(SendMessage(combo(), CB_GETCURSEL, 0, 0), 0);

    s.alt(VK_DOWN);
    EXPECT_EQ(told(), (V{CBN_DROPDOWN}));
    // Two steps take the selection from 0 to 2. Their notifications are dropped so that the next
    // check sees what Escape alone causes.
    s.key(VK_DOWN);
    s.key(VK_DOWN);
    told();
    s.key(VK_ESCAPE);
    EXPECT_EQ(told(), (V{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessage(combo(), CB_GETCURSEL, 0, 0), 0); // as it was when opened
}

TEST(ComboBoxScenario, ArrowsOnTheClosedFaceChooseAtOnce) {
    Scenario s;
    startCombo(s);
    s.key(VK_TAB);
    told();
    s.key(VK_DOWN);
    // The closed control has no list to confirm in, so one key both changes and settles the
    // choice, without CBN_DROPDOWN or CBN_CLOSEUP.
    EXPECT_EQ(told(), (V{CBN_SELCHANGE, CBN_SELENDOK}));
    s.key(VK_END);
    EXPECT_EQ(SendMessage(combo(), CB_GETCURSEL, 0, 0), 2);
    told();
    s.key(VK_DOWN); // already the last: no change, nothing told
    EXPECT_EQ(told(), V{});
    s.key(VK_TAB);
    EXPECT_EQ(told(), (V{CBN_KILLFOCUS}));
}

TEST(ComboBoxScenario, APressElsewhereOnlyClosesTheOpenList) {
    Scenario s;
    startCombo(s);
    POINT p = face();
    s.click(p.x, p.y);
    told();
    RECT e;
    GetWindowRect(form::item(kEdit), &e);
    // This press is used up by closing the list: the edit field gets no focus from it, and the
    // choice counts as cancelled.
    s.click(e.left + 5, e.top + 5);
    EXPECT_EQ(told(), (V{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_FALSE(SendMessage(combo(), CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetFocus(), combo());
    s.click(e.left + 5, e.top + 5); // closed, the press reaches the edit field
    EXPECT_EQ(told(), (V{CBN_KILLFOCUS}));
}

TEST(ComboBoxScenario, APressOnTheFaceClosesTheOpenList) {
    Scenario s;
    startCombo(s);
    POINT p = face();
    s.click(p.x, p.y);
    // Time passes so that the second press is not taken as a double click with the first.
    s.advance(1000);
    told();
    s.click(p.x, p.y);
    // Closing by the face counts as accepting, unlike a press elsewhere. No row was picked, so
    // there is no CBN_SELCHANGE.
    EXPECT_EQ(told(), (V{CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_FALSE(SendMessage(combo(), CB_GETDROPPEDSTATE, 0, 0));
}

TEST(ComboBoxScenario, LosingTheFocusClosesTheOpenList) {
    Scenario s;
    startCombo(s);
    POINT p = face();
    s.click(p.x, p.y);
    told();
    // The focus is moved by a call here, without a press that could close the list itself.
    SetFocus(form::item(kEdit));
    s.runUntilIdle();
    // The list is cancelled and closed before the loss of focus is told.
    EXPECT_EQ(told(), (V{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
    EXPECT_FALSE(SendMessage(combo(), CB_GETDROPPEDSTATE, 0, 0));
}

TEST(ComboBoxScenario, ClosedFaceIsOnlyAsTallAsItsText) {
    Scenario s;
    startCombo(s);
    RECT r;
    GetWindowRect(combo(), &r);
    EXPECT_LT(r.bottom - r.top, 40);
    // Open or closed, the dropped rectangle is the face with the room it was made with.
    for (bool open : {false, true}) {
        if (open) {
            POINT p = face();
            s.click(p.x, p.y);
            ASSERT_TRUE(SendMessage(combo(), CB_GETDROPPEDSTATE, 0, 0));
        }
        RECT list{};
        SendMessage(combo(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
        EXPECT_EQ(list.left, r.left);
        EXPECT_EQ(list.right, r.right);
        EXPECT_EQ(list.top, r.top);
        // The bottom is measured from the top of the face, so the 150 given at creation includes
        // the face. It is the same with the list closed.
        EXPECT_EQ(list.bottom, r.top + 150);
    }
}

TEST(ComboBoxScenario, WindowTextIsTheSelectedItem) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        HWND c = form::control(f, "combobox", "made with", CBS_DROPDOWNLIST | WS_TABSTOP, 10, 40,
                               120, 150, kCombo);
        for (const char* t : {"[-a-]", "[-c-]", "[-d-]"}) {
            SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        }
        SetFocus(c);
    })));
    // The title given at creation is not shown: without a selected item the text is empty.
    EXPECT_EQ(form::textOf(combo()), "");
    EXPECT_EQ(SendMessage(combo(), CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(form::textOf(combo()), "[-c-]");
    EXPECT_EQ(GetWindowTextLength(combo()), 5);
    // The parent told of a change reads the new item already.
    std::vector<std::string> read;
    // The handler holds a reference to the local vector, which is destroyed before the scenario
    // declared above it. It must therefore be removed before the test ends.
    form::seen().answer = [&read](HWND, UINT msg, WPARAM wParam,
                                  LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND && GET_WM_COMMAND_ID(wParam, lParam) == kCombo &&
            GET_WM_COMMAND_CMD(wParam, lParam) == CBN_SELCHANGE) {
            read.push_back(form::textOf(combo()));
        }
        return std::nullopt;
    };
    s.key(VK_DOWN);
    // Down goes from item 1 to item 2, and the handler already reads the text of item 2.
    EXPECT_EQ(read, (std::vector<std::string>{"[-d-]"}));
    form::seen().answer = nullptr;
    char small[4];
    // Four bytes hold three characters and the terminating null.
    EXPECT_EQ(GetWindowText(combo(), small, sizeof small), 3);
    EXPECT_STREQ(small, "[-d");
    SendMessage(combo(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(form::textOf(combo()), "");
    // An item is selected first, so that the empty text afterwards comes from the reset.
    SendMessage(combo(), CB_SETCURSEL, 0, 0);
    SendMessage(combo(), CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(form::textOf(combo()), "");
}

// The closed control is the selection field and its edges; a height given later is the room
// for the open list, as at creation.
TEST(ComboBoxScenario, HeightsOfTheFieldAndTheList) {
    Scenario s;
    startCombo(s);
    auto height = [] {
        RECT r;
        GetWindowRect(combo(), &r);
        return r.bottom - r.top;
    };
    auto droppedHeight = [] {
        RECT r{};
        SendMessage(combo(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r.bottom - r.top;
    };
    int item = static_cast<int>(SendMessage(combo(), CB_GETITEMHEIGHT, 0, 0));
    // Index -1 means the selection field instead of a row of the list.
    int field =
        static_cast<int>(SendMessage(combo(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    ASSERT_GT(item, 0);
    EXPECT_EQ(field, item + 2);
    EXPECT_EQ(height(), field + 6);
    RECT before;
    GetWindowRect(combo(), &before);
    MoveWindow(combo(), 10, 40, 120, 200, TRUE);
    EXPECT_EQ(height(), field + 6);
    EXPECT_EQ(droppedHeight(), 200);
    // SWP_NOMOVE makes the two zeros for the position count for nothing; the corner is compared
    // with the earlier one below.
    SetWindowPos(combo(), nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(height(), field + 6);
    EXPECT_EQ(droppedHeight(), 90);
    RECT r;
    GetWindowRect(combo(), &r);
    EXPECT_EQ(r.left, before.left);
    EXPECT_EQ(r.top, before.top);
    EXPECT_EQ(SendMessage(combo(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20), CB_OKAY);
    EXPECT_EQ(SendMessage(combo(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    // The field of 20 and its edges of 6 make 26, while the room for the list stays at 90.
    EXPECT_EQ(height(), 26);
    EXPECT_EQ(droppedHeight(), 90);
    EXPECT_EQ(SendMessage(combo(), CB_SETITEMHEIGHT, 0, 18), CB_OKAY);
    EXPECT_EQ(SendMessage(combo(), CB_GETITEMHEIGHT, 0, 0), 18);
    EXPECT_EQ(height(), 26);
    // A row height of 0 and a field height of 300 are both refused.
    EXPECT_EQ(SendMessage(combo(), CB_SETITEMHEIGHT, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 300), CB_ERR);
    // The open list takes the items' new height and stays inside its room.
    POINT p = face();
    s.click(p.x, p.y);
    // From the middle of the face, 13 reaches its lower edge, 18 passes the first row and 9 is
    // half of the second: 40 in all.
    p = {p.x, p.y + 13 + 18 + 9}; // the middle of the second row
    s.click(p.x, p.y);
    EXPECT_EQ(SendMessage(combo(), CB_GETCURSEL, 0, 0), 1);
}

TEST(ComboBoxScenario, DriveListHasOneItemPerDrive) {
    auto d = std::filesystem::temp_directory_path();
    platform::ScenarioSetup setup;
    setup.drives = {"D=" + d.string()};
    Scenario s(setup);
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        HWND c = form::control(f, "combobox", "", CBS_DROPDOWNLIST, 10, 40, 120, 150, kCombo);
        SendMessage(c, CB_DIR, DDL_DRIVES, reinterpret_cast<LPARAM>("*.*"));
    })));
    // D: was named in the setup; the other item is the scenario's own C: drive.
    ASSERT_EQ(SendMessage(combo(), CB_GETCOUNT, 0, 0), 2);
    char text[16];
    SendMessage(combo(), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "[-c-]");
    SendMessage(combo(), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "[-d-]");
    // Filling the list selects nothing.
    EXPECT_EQ(SendMessage(combo(), CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessage(combo(), CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo(), CB_GETCOUNT, 0, 0), 0);
}

TEST(ComboBoxScenario, BadIndexesGiveErrors) {
    Scenario s;
    startCombo(s);
    char buffer[16];
    EXPECT_EQ(SendMessage(combo(), CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
    // The index is good here, but there is no buffer to write to.
    EXPECT_EQ(SendMessage(combo(), CB_GETLBTEXT, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo(), CB_SETCURSEL, 5, 0), CB_ERR);
    // The refused index has left the control without a selection.
    EXPECT_EQ(SendMessage(combo(), CB_GETCURSEL, 0, 0), CB_ERR);
    // The handle is kept because combo() looks the control up by its id, and the message below has
    // to go to the destroyed window itself.
    HWND c = combo();
    DestroyWindow(c);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
}

} // namespace
