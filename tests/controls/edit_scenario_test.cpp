// The single-line edit on the headless host: keys and mouse, and the text, selection and
// notifications they leave.
#include "form_program.h"

#include <gtest/gtest.h>

#include <string>

using platform::ModCtrl;
using platform::ModShift;
using platform::Scenario;

namespace {

// Puts one edit field on a form, feeds it keys, mouse actions and messages, and compares the text,
// the selection, the clipboard or the notifications afterwards. Plain key sequences run from a
// table through one parameterised test; behaviour that needs more setup has a test of its own. The
// notification record and the answer handler behind form::seen() are shared state, so tests that
// depend on them clear them first.
constexpr int kEdit = 5;

// EM_GETSEL writes both ends through the pointers. The end lies after the last selected character:
// {1, 3} in "abcdef" is "bc". Equal ends mean a bare caret.
std::pair<int, int> selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void startEdit(Scenario& s, const char* text, DWORD style, int width = 200, int limit = 0) {
    ASSERT_TRUE(s.start(form::program([=](HWND f) {
        HWND e = form::control(f, "edit", text, style | WS_BORDER | WS_TABSTOP, 10, 10, width, 20,
                               kEdit);
        // A limit of 0 sends no message, so the field keeps the limit it was created with.
        if (limit > 0) {
            SendMessage(e, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        }
        SetFocus(e);
    })));
}

// One row of the table: the text to start with, the keys pressed from the start of the field, and
// the text and selection expected after them.
struct KeyCase {
    const char* name;
    const char* text;
    std::function<void(Scenario&)> keys;
    const char* result;
    std::pair<int, int> selection;
};

// GoogleTest calls this to show the parameter, so a failing case is reported by its name.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class EditKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditKeys, LeaveTextAndSelection) {
    const KeyCase& c = GetParam();
    Scenario s;
    startEdit(s, c.text, ES_AUTOHSCROLL);
    // Home puts the caret at 0 and drops any selection, which the positions expected in the table
    // rely on.
    s.key(VK_HOME); // the focus came by SetFocus with everything selected or not: start clean
    c.keys(s);
    HWND e = form::item(kEdit);
    EXPECT_EQ(form::textOf(e), c.result);
    EXPECT_EQ(selection(e), c.selection);
}

INSTANTIATE_TEST_SUITE_P(Table, EditKeys,
                         ::testing::Values(KeyCase{"EndThenType",
                                                   "abc",
                                                   [](Scenario& s) {
                                                       s.key(VK_END);
                                                       s.type("de");
                                                   },
                                                   "abcde",
                                                   {5, 5}},
                                           KeyCase{"ShiftRightSelects",
                                                   "abcdef",
                                                   [](Scenario& s) {
                                                       s.key(VK_RIGHT);
                                                       s.key(VK_RIGHT, ModShift);
                                                       // The first plain Right leaves the anchor at 1, and
                                                       // two shifted ones carry the end to 3.
                                                       s.key(VK_RIGHT, ModShift);
                                                   },
                                                   "abcdef",
                                                   {1, 3}},
                                           KeyCase{"ShiftEndThenTypeReplaces",
                                                   "abcdef",
                                                   [](Scenario& s) {
                                                       s.key(VK_RIGHT);
                                                       s.key(VK_END, ModShift);
                                                       // The typed letter replaces the selection from 1 to
                                                       // 6, leaving "aZ" with the caret at 2.
                                                       s.type("Z");
                                                   },
                                                   "aZ",
                                                   {2, 2}},
                                           KeyCase{"DeleteAndBackspace",
                                                   "abcdef",
                                                   [](Scenario& s) {
                                                       s.key(VK_RIGHT);
                                                       s.key(VK_RIGHT);
                                                       // With the caret at 2, Delete takes the "c" after
                                                       // it; Backspace then takes the "b" before it, which
                                                       // leaves the caret at 1.
                                                       s.key(VK_DELETE);
                                                       s.key(VK_BACK);
                                                   },
                                                   "adef",
                                                   {1, 1}},
                                           KeyCase{"BackspaceAtStartDoesNothing",
                                                   "abc",
                                                   [](Scenario& s) { s.key(VK_BACK); },
                                                   "abc",
                                                   {0, 0}},
                                           KeyCase{"ShiftLeftFromEnd",
                                                   "abcdef",
                                                   [](Scenario& s) {
                                                       s.key(VK_END);
                                                       s.key(VK_LEFT, ModShift);
                                                       // Selecting backwards from 6 gives 4 to 6, so Delete
                                                       // removes "ef".
                                                       s.key(VK_LEFT, ModShift);
                                                       s.key(VK_DELETE);
                                                   },
                                                   "abcd",
                                                   {4, 4}},
                                           KeyCase{"CutAndPasteMoveText",
                                                   "abcdef",
                                                   [](Scenario& s) {
                                                       s.key(VK_END, ModShift);
                                                       // Cutting empties the field. The typed "x" then
                                                       // stands in front of the six pasted characters, and
                                                       // the caret ends at 7.
                                                       s.ctrl('X');
                                                       s.type("x");
                                                       s.ctrl('V');
                                                   },
                                                   "xabcdef",
                                                   {7, 7}},
                                           KeyCase{"ShiftDeleteCutsShiftInsertPastes",
                                                   "hello",
                                                   [](Scenario& s) {
                                                       s.key(VK_RIGHT, ModShift);
                                                       // With Shift held, Delete cuts the "h" to the
                                                       // clipboard instead of just removing it, so that
                                                       // Shift+Insert can put it back at the end.
                                                       s.key(VK_DELETE, ModShift);
                                                       s.key(VK_END);
                                                       s.key(VK_INSERT, ModShift);
                                                   },
                                                   "elloh",
                                                   {5, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditScenario, UndoTakesBackTheLastChangeAndRedoesIt) {
    Scenario s;
    startEdit(s, "start", ES_AUTOHSCROLL);
    HWND e = form::item(kEdit);
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0)); // a text set by the program is no change
    s.key(VK_END);
    s.type(" one two");
    s.ctrl('Z'); // the characters typed in a row go together
    EXPECT_EQ(form::textOf(e), "start");
    // There is one step of undo, and undoing is itself a change that can be undone: the second
    // Ctrl+Z brings the typed text back.
    s.ctrl('Z');
    EXPECT_EQ(form::textOf(e), "start one two");
    s.key(VK_HOME);
    s.key(VK_DELETE);
    EXPECT_EQ(form::textOf(e), "tart one two");
    // The message does the same as Ctrl+Z and also returns the caret to 0, where it stood before
    // the deletion.
    SendMessage(e, EM_UNDO, 0, 0);
    EXPECT_EQ(form::textOf(e), "start one two");
    EXPECT_EQ(selection(e), std::make_pair(0, 0));
    SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
    // With the buffer emptied there is nothing to take back, and the message answers false.
    EXPECT_FALSE(SendMessage(e, EM_UNDO, 0, 0));
}

TEST(EditScenario, TypingStopsAtTheLimitButSetTextDoesNot) {
    Scenario s;
    startEdit(s, "", ES_AUTOHSCROLL, 200, 5);
    s.type("abcdefg");
    HWND e = form::item(kEdit);
    EXPECT_EQ(form::textOf(e), "abcde");
    // "f" and "g" no longer fit in the limit of 5, and the refusal is the last thing the parent
    // hears.
    EXPECT_EQ(form::codesOf(kEdit).back(), EN_MAXTEXT);
    // A text set by the program is not held to the limit: all 18 characters stay.
    SetWindowText(e, "a much longer text");
    EXPECT_EQ(form::textOf(e), "a much longer text");
}

TEST(EditScenario, ReplaceSelIsHeldToTheLimitAndZeroLiftsIt) {
    Scenario s;
    startEdit(s, "", ES_AUTOHSCROLL, 200, 5);
    HWND e = form::item(kEdit);
    // Emptied so that the codes checked below come from the replacement alone.
    form::seen().commands.clear();
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("abcdefg"));
    EXPECT_EQ(form::textOf(e), "abcde");
    auto codes = form::codesOf(kEdit);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // told.
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), EN_MAXTEXT);
    // Zero does not mean that nothing may be typed: the limit rises to above 60000.
    SendMessage(e, EM_LIMITTEXT, 0, 0);
    EXPECT_GT(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 60000);
    std::string big(40000, 'q');
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(big.c_str()));
    // The caret stood after "abcde" with nothing selected, so the 40000 characters are added to
    // those 5.
    EXPECT_EQ(GetWindowTextLength(e), 40005);
}

TEST(EditScenario, PasswordsAreNeitherCopiedNorCut) {
    Scenario s;
    startEdit(s, "secret", ES_AUTOHSCROLL | ES_PASSWORD);
    HWND e = form::item(kEdit);
    s.setClipboard("before");
    // 0 and -1 select the whole text, so that every cut or copy below has something to take.
    SendMessage(e, EM_SETSEL, 0, -1);
    s.ctrl('X');
    // As a cut, this is refused as a whole: the password is not deleted either.
    s.key(VK_DELETE, ModShift);
    s.ctrl('C');
    SendMessage(e, WM_CUT, 0, 0);
    EXPECT_EQ(form::textOf(e), "secret");
    // The text put there beforehand shows that none of the attempts reached the clipboard, not
    // even with an empty text.
    EXPECT_EQ(s.clipboard().value_or(""), "before");
}

// WM_CHAR answers 1; a parent that rewrites the text while told of the change keeps its text.
TEST(EditScenario, AnUpdateHandlerMayRewriteTheText) {
    // The record is shared between tests, so it is reset before the handler goes in and again at
    // the end, where the handler is removed with it.
    form::seen() = {};
    form::seen().answer = [](HWND, UINT msg, WPARAM wParam,
                             LPARAM lParam) -> std::optional<LRESULT> {
        // The text has to be exactly "ab" for the rewrite. The new text "AB!" does not match, so
        // an update told for it cannot set off another rewrite.
        if (msg == WM_COMMAND && GET_WM_COMMAND_ID(wParam, lParam) == kEdit &&
            GET_WM_COMMAND_CMD(wParam, lParam) == EN_UPDATE &&
            form::textOf(form::item(kEdit)) == "ab") {
            // This runs while the field is still handling the typed "b", which must not write its
            // own text over the new one afterwards.
            SetWindowText(form::item(kEdit), "AB!");
        }
        return std::nullopt;
    };
    Scenario s;
    startEdit(s, "", ES_AUTOHSCROLL);
    HWND e = form::item(kEdit);
    EXPECT_EQ(SendMessage(e, WM_CHAR, 'a', 0), 1);
    s.type("b");
    EXPECT_EQ(form::textOf(e), "AB!");
    s.type("c");
    // Setting the text put the caret back at the start, so the next letter lands in front.
    EXPECT_EQ(form::textOf(e), "cAB!");
    form::seen() = {};
}

TEST(EditScenario, WithoutAutoScrollTypingStopsWhenTheFieldIsFull) {
    Scenario s;
    startEdit(s, "", 0, 40);
    s.type("wwwwwwwwwwwwwwwwwwww");
    auto length = form::textOf(form::item(kEdit)).size();
    // How many letters fit depends on the font, so the test asks for some but not all of the 20.
    EXPECT_GT(length, 0u);
    EXPECT_LT(length, 20u);
    // With it, the same field takes everything and scrolls.
    Scenario t;
    startEdit(t, "", ES_AUTOHSCROLL, 40);
    t.type("wwwwwwwwwwwwwwwwwwww");
    EXPECT_EQ(form::textOf(form::item(kEdit)).size(), 20u);
}

TEST(EditScenario, ReadOnlyTakesNoTypingButCopies) {
    Scenario s;
    startEdit(s, "fixed", ES_AUTOHSCROLL | ES_READONLY);
    s.key(VK_HOME);
    s.type("x");
    s.key(VK_DELETE);
    s.setClipboard("pasted");
    // Typing, Delete and pasting are all tried, since each changes the text by its own way in.
    s.ctrl('V');
    EXPECT_EQ(form::textOf(form::item(kEdit)), "fixed");
    s.key(VK_END, ModShift);
    s.ctrl('C');
    // The copy has replaced "pasted", which shows that selecting and copying still work.
    EXPECT_EQ(s.clipboard().value_or(""), "fixed");
}

TEST(EditScenario, EveryChangeIsToldOnce) {
    Scenario s;
    startEdit(s, "", ES_AUTOHSCROLL);
    form::seen().commands.clear();
    s.type("ab");
    s.key(VK_BACK);
    s.key(VK_LEFT); // a move is no change
    int changes = 0;
    for (int code : form::codesOf(kEdit)) {
        // The comparison adds 1 for a match. Other codes, such as those sent before the change,
        // are not counted.
        changes += code == EN_CHANGE;
    }
    // Two letters typed and one taken back.
    EXPECT_EQ(changes, 3);
}

TEST(EditScenario, ClickPlacesTheCaretAndDragSelects) {
    Scenario s;
    startEdit(s, "abcdefghij", ES_AUTOHSCROLL);
    HWND e = form::item(kEdit);
    // Character cells of the system font: measure where "abc" ends.
    HDC dc = GetDC(e);
    // The widths hold for the font selected in the device context, so the system font goes in
    // before measuring, and the old one goes back before the context is released.
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE three{}, seven{};
    GetTextExtentPoint32(dc, "abc", 3, &three);
    GetTextExtentPoint32(dc, "abcdefg", 7, &seven);
    SelectObject(dc, old);
    ReleaseDC(e, dc);
    // The two points lie just past the measured widths, at the boundaries after "c" and after "g",
    // which are positions 3 and 7.
    POINT a = form::at(e, 1 + three.cx, 8);
    POINT b = form::at(e, 1 + seven.cx, 8);
    s.click(a.x, a.y);
    EXPECT_EQ(selection(e), std::make_pair(3, 3));
    s.advance(1000); // not a double click
    s.drag(a.x, a.y, b.x, b.y);
    EXPECT_EQ(selection(e), std::make_pair(3, 7));
    // The letter replaces the dragged selection "defg", so "abc" and "hij" remain around it.
    s.type("-");
    EXPECT_EQ(form::textOf(e), "abc-hij");
}

TEST(EditScenario, HugeTextsDoNotBreakIt) {
    Scenario s;
    startEdit(s, "", ES_AUTOHSCROLL);
    HWND e = form::item(kEdit);
    std::string huge(200000, 'x');
    SetWindowText(e, huge.c_str());
    EXPECT_EQ(GetWindowTextLength(e), 200000);
    char small[8];
    // Eight bytes take seven characters and the terminating null, however long the text is.
    EXPECT_EQ(GetWindowText(e, small, sizeof small), 7);
    EXPECT_STREQ(small, "xxxxxxx");
    s.key(VK_END);
    s.type("y"); // beyond the default typing limit
    EXPECT_EQ(GetWindowTextLength(e), 200000);
    // The limit stops adding, not deleting: a text already beyond it can still be shortened.
    s.key(VK_BACK);
    EXPECT_EQ(GetWindowTextLength(e), 199999);
}

} // namespace
