// The dialog manager on the headless host with a form run by DefDlgProc: the next tab stop and
// group item, WM_NEXTDLGCTL, and the default button's heavy frame following the focus.
#include "form_program.h"

#include <gtest/gtest.h>

using platform::Scenario;

namespace {

constexpr int kEdit = 5;
constexpr int kOther = 6;
constexpr int kCancelLike = 11;

// The form answers as a dialog does; its commands are still recorded.
void startDialog(Scenario& s, std::function<void(HWND)> build) {
    form::seen() = {};
    form::seen().answer = [](HWND hwnd, UINT msg, WPARAM wParam,
                             LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND) {
            return std::nullopt;
        }
        return DefDlgProc(hwnd, msg, wParam, lParam);
    };
    ASSERT_TRUE(s.start(form::program(std::move(build))));
}

DWORD typeOf(int id) {
    return static_cast<DWORD>(GetWindowLong(form::item(id), GWL_STYLE)) & BS_TYPEMASK;
}

void buildOkCancel(HWND f) {
    HWND e = form::control(f, "edit", "text", WS_BORDER | WS_TABSTOP, 10, 10, 100, 20, kEdit);
    form::control(f, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 40, 75, 23, IDOK);
    form::control(f, "Button", "Other", BS_PUSHBUTTON | WS_TABSTOP, 95, 40, 75, 23, kCancelLike);
    form::control(f, "edit", "", WS_BORDER | WS_TABSTOP, 10, 70, 100, 20, kOther);
    SetFocus(e);
}

TEST(DialogManagerScenario, HeavyFrameFollowsTheFocusToAPushButtonAndBack) {
    Scenario s;
    startDialog(s, buildOkCancel);
    EXPECT_EQ(typeOf(IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    s.key(VK_TAB);
    s.key(VK_TAB);
    ASSERT_EQ(GetFocus(), form::item(kCancelLike));
    EXPECT_EQ(typeOf(kCancelLike), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(typeOf(IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
    // The dialog's default stays the same; Enter takes the focused button.
    EXPECT_EQ(LOWORD(SendMessage(form::window(), DM_GETDEFID, 0, 0)), IDOK);
    form::clickedIds();
    s.key(VK_RETURN);
    EXPECT_EQ(form::clickedIds(), std::vector<int>{kCancelLike});
    s.key(VK_TAB);
    ASSERT_EQ(GetFocus(), form::item(kOther));
    EXPECT_EQ(typeOf(kCancelLike), static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(typeOf(IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    s.key(VK_RETURN);
    EXPECT_EQ(form::clickedIds(), std::vector<int>{IDOK});
    // A click moves it too.
    RECT r;
    GetWindowRect(form::item(kCancelLike), &r);
    s.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(typeOf(kCancelLike), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(typeOf(IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
    form::seen() = {};
}

TEST(DialogManagerScenario, NextDlgCtlMovesTheFocus) {
    Scenario s;
    startDialog(s, buildOkCancel);
    HWND f = form::window();
    SendMessage(f, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetFocus(), form::item(IDOK));
    SendMessage(f, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(GetFocus(), form::item(kEdit));
    SendMessage(f, WM_NEXTDLGCTL, 1, FALSE); // round to the last tab stop
    EXPECT_EQ(GetFocus(), form::item(kOther));
    SendMessage(f, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(form::item(kEdit)), TRUE);
    EXPECT_EQ(GetFocus(), form::item(kEdit));
    // An edit reached this way has its whole text selected, as by Tab.
    LRESULT sel = SendMessage(form::item(kEdit), EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(HIWORD(sel), 4);
    form::seen() = {};
}

TEST(DialogManagerScenario, TabAndGroupSearchesWithoutAStart) {
    Scenario s;
    startDialog(s, buildOkCancel);
    HWND f = form::window();
    EXPECT_EQ(GetNextDlgTabItem(f, nullptr, FALSE), form::item(kEdit));
    EXPECT_EQ(GetNextDlgTabItem(f, nullptr, TRUE), nullptr);
    EXPECT_EQ(GetNextDlgGroupItem(f, nullptr, FALSE), form::item(kEdit));
    form::seen() = {};
}

// Without any WS_GROUP the whole form is one group; an arrow key passes over its labels, which
// take no input, and wraps round to the next control that does.
TEST(DialogManagerScenario, ArrowKeysPassOverLabels) {
    Scenario s;
    startDialog(s, [](HWND f) {
        form::control(f, "Static", "Label", SS_LEFT, 10, 10, 80, 20, 20);
        HWND e = form::control(f, "edit", "text", WS_BORDER | WS_TABSTOP, 10, 40, 100, 20, kEdit);
        form::control(f, "Static", "Between", SS_LEFT, 10, 70, 80, 20, 21);
        form::control(f, "Button", "OK", BS_PUSHBUTTON | WS_TABSTOP, 10, 100, 75, 23, IDOK);
        form::control(f, "Button", "Other", BS_PUSHBUTTON | WS_TABSTOP, 95, 100, 75, 23,
                      kCancelLike);
        SetFocus(e);
    });
    SetFocus(form::item(kCancelLike));
    s.key(VK_RIGHT);
    EXPECT_EQ(GetFocus(), form::item(kEdit));
    SetFocus(form::item(IDOK));
    s.key(VK_UP);
    EXPECT_EQ(GetFocus(), form::item(kEdit));
    s.key(VK_TAB);
    s.key(VK_DOWN);
    EXPECT_EQ(GetFocus(), form::item(kCancelLike));
    form::seen() = {};
}

// A label's mnemonic gives the focus to the control after it; a text shown without prefixes
// (a file name such as "x&y.txt") has none, though its "&" stands before a letter.
TEST(DialogManagerScenario, ATextWithoutPrefixesHasNoMnemonic) {
    Scenario s;
    startDialog(s, [](HWND f) {
        form::control(f, "Static", "&Name", SS_LEFT, 10, 10, 80, 20, 20);
        form::control(f, "edit", "", WS_BORDER | WS_TABSTOP, 100, 10, 100, 20, kEdit);
        form::control(f, "Static", "x&y.txt", SS_LEFT | SS_NOPREFIX, 10, 40, 80, 20, 21);
        form::control(f, "edit", "", WS_BORDER | WS_TABSTOP, 100, 40, 100, 20, kOther);
        HWND ok =
            form::control(f, "Button", "OK", BS_PUSHBUTTON | WS_TABSTOP, 10, 70, 75, 23, IDOK);
        SetFocus(ok);
    });
    s.alt('Y');
    EXPECT_EQ(GetFocus(), form::item(IDOK));
    s.alt('N');
    EXPECT_EQ(GetFocus(), form::item(kEdit));
    form::seen() = {};
}

// Radio buttons: the first child has no WS_GROUP, so the last group runs round to it.
TEST(DialogManagerScenario, AGroupRunsRoundTheEndOfTheChildList) {
    Scenario s;
    startDialog(s, [](HWND f) {
        form::control(f, "Button", "A", BS_AUTORADIOBUTTON, 10, 10, 80, 20, 1);
        form::control(f, "edit", "", WS_BORDER | WS_GROUP | WS_TABSTOP, 10, 40, 80, 20, 2);
        form::control(f, "Button", "C", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 70, 80, 20,
                      3);
        form::control(f, "Button", "D", BS_AUTORADIOBUTTON, 10, 100, 80, 20, 4);
        form::control(f, "Button", "E", BS_AUTORADIOBUTTON, 10, 130, 80, 20, 5);
    });
    HWND f = form::window();
    auto next = [f](int id, BOOL previous) {
        return GetDlgCtrlID(GetNextDlgGroupItem(f, form::item(id), previous));
    };
    EXPECT_EQ(next(4, FALSE), 5);
    EXPECT_EQ(next(5, FALSE), 1);
    EXPECT_EQ(next(1, FALSE), 3);
    EXPECT_EQ(next(3, TRUE), 1);
    EXPECT_EQ(next(1, TRUE), 5);
    EXPECT_EQ(next(2, FALSE), 2); // a group of one gives itself
    form::seen() = {};
}

} // namespace
