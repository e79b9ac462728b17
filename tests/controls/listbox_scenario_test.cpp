// The list box on the headless host: mouse and keys with Shift and Ctrl, and the selection,
// caret and notifications they leave.
#include "form_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

using platform::HostEventType;
using platform::ModCtrl;
using platform::ModShift;
using platform::Scenario;

namespace {

constexpr int kList = 7;

void startList(Scenario& s, DWORD style, int lines = 20) {
    ASSERT_TRUE(s.start(form::program([style, lines](HWND f) {
        HWND l = form::control(f, "listbox", "", style | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 10,
                               10, 200, 200, kList);
        for (int i = 0; i < lines; ++i) {
            std::string t = "line " + std::to_string(100 + i);
            SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
        }
        SetFocus(l);
    })));
}

// The screen point in the middle of a visible row.
POINT row(HWND list, int i) {
    int h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    return form::at(list, 20, i * h + h / 2);
}

std::vector<int> selectedRows(HWND list) {
    std::vector<int> rows;
    int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) {
            rows.push_back(i);
        }
    }
    return rows;
}

int selChanges() {
    int n = 0;
    for (int code : form::codesOf(kList)) {
        n += code == LBN_SELCHANGE;
    }
    return n;
}

struct Step {
    enum Kind { Click, Key } kind;
    int what; // row or virtual key
    unsigned mods;
};

struct SelectionCase {
    const char* name;
    DWORD style;
    std::vector<Step> steps;
    std::vector<int> selected;
    int caret;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class ListSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ListSelection, LeavesRowsAndCaret) {
    const SelectionCase& c = GetParam();
    Scenario s;
    startList(s, c.style | LBS_NOTIFY);
    HWND l = form::item(kList);
    for (const Step& step : c.steps) {
        if (step.kind == Step::Click) {
            POINT p = row(l, step.what);
            form::clickWith(s, p.x, p.y, step.mods);
        } else {
            s.key(step.what, step.mods);
        }
    }
    EXPECT_EQ(selectedRows(l), c.selected);
    EXPECT_EQ(SendMessage(l, LB_GETCARETINDEX, 0, 0), c.caret);
}

constexpr DWORD kExt = LBS_EXTENDEDSEL;
constexpr DWORD kMulti = LBS_MULTIPLESEL;

INSTANTIATE_TEST_SUITE_P(
    Table, ListSelection,
    ::testing::Values(
        SelectionCase{"ShiftClickSpans",
                      kExt,
                      {{Step::Click, 1, 0}, {Step::Click, 3, ModShift}},
                      {1, 2, 3},
                      3},
        SelectionCase{"CtrlClickAdds",
                      kExt,
                      {{Step::Click, 1, 0}, {Step::Click, 3, ModShift}, {Step::Click, 6, ModCtrl}},
                      {1, 2, 3, 6},
                      6},
        SelectionCase{"CtrlClickTakesAway",
                      kExt,
                      {{Step::Click, 1, 0}, {Step::Click, 3, ModShift}, {Step::Click, 2, ModCtrl}},
                      {1, 3},
                      2},
        SelectionCase{"PlainClickStartsAgain",
                      kExt,
                      {{Step::Click, 1, 0}, {Step::Click, 3, ModShift}, {Step::Click, 5, 0}},
                      {5},
                      5},
        SelectionCase{
            "ShiftArrowsSpan",
            kExt,
            {{Step::Click, 2, 0}, {Step::Key, VK_DOWN, ModShift}, {Step::Key, VK_DOWN, ModShift}},
            {2, 3, 4},
            4},
        SelectionCase{"ShiftArrowsShrinkBack",
                      kExt,
                      {{Step::Click, 2, 0},
                       {Step::Key, VK_DOWN, ModShift},
                       {Step::Key, VK_DOWN, ModShift},
                       {Step::Key, VK_UP, ModShift}},
                      {2, 3},
                      3},
        SelectionCase{"ShiftEndToTheLast",
                      kExt,
                      {{Step::Click, 9, 0}, {Step::Key, VK_END, ModShift}},
                      {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                      19},
        SelectionCase{"ArrowsMoveTheSingleSelection",
                      kExt,
                      {{Step::Click, 2, 0}, {Step::Key, VK_DOWN, 0}, {Step::Key, VK_DOWN, 0}},
                      {4},
                      4},
        SelectionCase{"MultipleClicksToggle",
                      kMulti,
                      {{Step::Click, 1, 0}, {Step::Click, 4, 0}, {Step::Click, 1, 0}},
                      {4},
                      1},
        SelectionCase{"MultipleSpaceToggles",
                      kMulti,
                      {{Step::Click, 1, 0}, {Step::Key, VK_DOWN, 0}, {Step::Key, VK_SPACE, 0}},
                      {1, 2},
                      2},
        SelectionCase{
            "SingleHomeAndEnd", 0, {{Step::Click, 3, 0}, {Step::Key, VK_END, 0}}, {19}, 19},
        SelectionCase{
            "SingleHomeFromBelow", 0, {{Step::Click, 3, 0}, {Step::Key, VK_HOME, 0}}, {0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The messages a program uses to read and set the current line of a list that selects several
// items: the caret is the current item from the start, and the user's click sets the anchor.
TEST(ListBoxScenario, SeveralItemListsTellTheCaretAsCurrent) {
    for (DWORD style : {kMulti, kExt}) {
        SCOPED_TRACE(style == kMulti ? "LBS_MULTIPLESEL" : "LBS_EXTENDEDSEL");
        Scenario s;
        startList(s, style | LBS_NOTIFY);
        HWND l = form::item(kList);
        EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(SendMessage(l, LB_GETCARETINDEX, 0, 0), 0);
        EXPECT_EQ(SendMessage(l, LB_GETANCHORINDEX, 0, 0), -1);
        EXPECT_EQ(SendMessage(l, LB_SELITEMRANGE, TRUE, MAKELPARAM(2, 4)), 0);
        EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(SendMessage(l, LB_GETSELCOUNT, 0, 0), 3);
        // LB_SETCURSEL is for single-selection lists only.
        EXPECT_EQ(SendMessage(l, LB_SETCURSEL, 3, 0), LB_ERR);
        EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(SendMessage(l, LB_SETCARETINDEX, 5, FALSE), 0);
        EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 5);
        POINT p = row(l, 7);
        s.click(p.x, p.y);
        EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 7);
        EXPECT_EQ(SendMessage(l, LB_GETCARETINDEX, 0, 0), 7);
        EXPECT_EQ(SendMessage(l, LB_GETANCHORINDEX, 0, 0), 7);
        EXPECT_EQ(SendMessage(l, LB_GETSEL, 7, 0), 1);
    }
}

TEST(ListBoxScenario, SetCurSelLeavesTheAnchorAndSetItemDataIsTrue) {
    Scenario s;
    startList(s, LBS_NOTIFY);
    HWND l = form::item(kList);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(l, LB_GETCARETINDEX, 0, 0), 2);
    EXPECT_EQ(SendMessage(l, LB_GETANCHORINDEX, 0, 0), -1);
    // -1 takes the selection away and still answers LB_ERR.
    EXPECT_EQ(SendMessage(l, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_SETITEMDATA, 3, 77), TRUE);
    EXPECT_EQ(SendMessage(l, LB_GETITEMDATA, 3, 0), 77);
    EXPECT_EQ(SendMessage(l, LB_SETITEMDATA, 99, 1), LB_ERR);
}

// A program that opens a box when told of the press takes the focus from the list before the
// button is released: the list lets the mouse go and tells the selection it ends with.
TEST(ListBoxScenario, FocusLostDuringAPressFreesTheMouse) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        HWND l = form::control(f, "listbox", "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 10, 10, 200,
                               200, kList);
        for (const char* t : {"one", "two", "three", "four"}) {
            SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        }
        form::control(f, "edit", "", WS_BORDER, 220, 10, 100, 20, kList + 1);
        SetFocus(l);
    })));
    HWND l = form::item(kList);
    HWND edit = form::item(kList + 1);
    form::seen().answer = [edit](HWND, UINT msg, WPARAM wParam,
                                 LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND && GET_WM_COMMAND_ID(wParam, lParam) == kList &&
            GET_WM_COMMAND_CMD(wParam, lParam) == LBN_SELCHANGE && GetFocus() != edit) {
            SetFocus(edit);
        }
        return std::nullopt;
    };
    form::seen().commands.clear();
    POINT p = row(l, 2);
    form::mouse(s, HostEventType::MouseMove, p.x, p.y);
    form::mouse(s, HostEventType::ButtonDown, p.x, p.y);
    s.runUntilIdle();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetCapture(), nullptr);
    // The press and its end are both told (the end from within the handler of the first).
    EXPECT_EQ(selChanges(), 2);
    auto codes = form::codesOf(kList);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_KILLFOCUS), 1);
    form::mouse(s, HostEventType::ButtonUp, p.x, p.y);
    s.runUntilIdle();
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 2);
    form::seen().answer = nullptr;
}

TEST(ListBoxScenario, EachUserChangeOfTheSelectionIsTold) {
    Scenario s;
    startList(s, LBS_NOTIFY | LBS_EXTENDEDSEL);
    HWND l = form::item(kList);
    form::seen().commands.clear();
    POINT p1 = row(l, 1), p3 = row(l, 3), p6 = row(l, 6);
    s.click(p1.x, p1.y);
    form::clickWith(s, p3.x, p3.y, ModShift);
    form::clickWith(s, p6.x, p6.y, platform::ModCtrl);
    EXPECT_EQ(selChanges(), 3);
    // A program's own LB_SETSEL is not told.
    SendMessage(l, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(selChanges(), 3);
    EXPECT_EQ(SendMessage(l, LB_GETSELCOUNT, 0, 0), 20);
}

TEST(ListBoxScenario, DragSelectsTheRowsPassed) {
    Scenario s;
    startList(s, LBS_NOTIFY | LBS_EXTENDEDSEL);
    HWND l = form::item(kList);
    POINT a = row(l, 2), b = row(l, 6);
    s.drag(a.x, a.y, b.x, b.y);
    EXPECT_EQ(selectedRows(l), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST(ListBoxScenario, DoubleClickIsToldAfterTheSelection) {
    Scenario s;
    startList(s, LBS_NOTIFY);
    HWND l = form::item(kList);
    form::seen().commands.clear();
    POINT p = row(l, 4);
    s.doubleClick(p.x, p.y);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 4);
    auto codes = form::codesOf(kList);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), LBN_SELCHANGE);
    EXPECT_EQ(codes.back(), LBN_DBLCLK);
}

// A focused list in which nothing is chosen yet shows the focus on its first line, where the
// arrow keys start.
TEST(ListBoxScenario, WithNothingChosenTheFocusShowsOnTheFirstLine) {
    Scenario s;
    startList(s, LBS_NOTIFY, 5);
    HWND l = form::item(kList);
    ASSERT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);
    const int h = static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
    // The left end of a line holds no text: only the dotted frame marks it.
    auto dotsOf = [&](int line) {
        int dots = 0;
        for (int y = line * h; y < (line + 1) * h; ++y) {
            POINT p = form::at(l, 0, y);
            dots += s.pixel(p.x, p.y) != 0xFFFFFF;
        }
        return dots;
    };
    EXPECT_GT(dotsOf(0), 0);
    EXPECT_EQ(dotsOf(1), 0);
    s.key(VK_DOWN);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 0);
}

TEST(ListBoxScenario, WithoutNotifyNothingIsTold) {
    Scenario s;
    startList(s, 0);
    HWND l = form::item(kList);
    form::seen().commands.clear();
    POINT p = row(l, 2);
    s.doubleClick(p.x, p.y);
    s.key(VK_DOWN);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 3);
    for (int code : form::codesOf(kList)) {
        EXPECT_NE(code, LBN_SELCHANGE);
        EXPECT_NE(code, LBN_DBLCLK);
    }
}

TEST(ListBoxScenario, KeysScrollTheCaretIntoView) {
    Scenario s;
    startList(s, LBS_NOTIFY, 100);
    HWND l = form::item(kList);
    s.key(VK_END);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 99);
    int top = static_cast<int>(SendMessage(l, LB_GETTOPINDEX, 0, 0));
    EXPECT_GT(top, 80);
    EXPECT_EQ(GetScrollPos(l, SB_VERT), top);
    s.key(VK_HOME);
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0);
}

TEST(ListBoxScenario, PageKeysMoveByAPage) {
    Scenario s;
    startList(s, LBS_NOTIFY, 100);
    HWND l = form::item(kList);
    RECT client;
    GetClientRect(l, &client);
    int page = client.bottom / static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(page, 2);
    s.key(VK_HOME);
    s.key(VK_NEXT);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), page - 1);
    s.key(VK_NEXT);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), 2 * (page - 1));
    s.key(VK_PRIOR);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), page - 1);
}

// Lines added below the shown ones still set the scroll bar; one added above shows at once.
TEST(ListBoxScenario, AddingKeepsTheScrollBarAndTheShownLines) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        HWND l = form::control(f, "listbox", "", LBS_SORT | WS_VSCROLL | WS_BORDER, 10, 10, 200,
                               200, kList);
        for (int i = 0; i < 100; ++i) {
            std::string t = "m" + std::to_string(100 + i);
            SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
        }
    })));
    HWND l = form::item(kList);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(l, SB_VERT, &info));
    EXPECT_EQ(info.nMax, 99);
    RECT client;
    GetClientRect(l, &client);
    int h = static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(static_cast<int>(info.nPage), client.bottom / h);
    s.runUntilIdle();
    EXPECT_EQ(SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 100);
    GetScrollInfo(l, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 100);
    // The new first line is drawn where the old one was.
    POINT top = form::at(l, 3, h / 2);
    auto firstRow = [&] {
        std::vector<std::uint32_t> row;
        for (int x = 0; x < 60; ++x) {
            row.push_back(s.pixel(top.x + x, top.y));
        }
        return row;
    };
    auto before = firstRow();
    EXPECT_EQ(SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a first")), 0);
    s.runUntilIdle();
    EXPECT_NE(firstRow(), before);
    char text[16];
    SendMessage(l, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "a first");
}

// While a list fills, its bar is set only when something needs it: whatever reads or sets the
// bar between the adds, before any paint, meets what setting it at once would have left.
TEST(ListBoxScenario, TheScrollBarAnswersAtOnceWhileAListFills) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program(
        [](HWND f) {
            for (int k = 0; k < 2; ++k) {
                form::control(f, "listbox", "", LBS_SORT | WS_VSCROLL | WS_BORDER, 10 + 210 * k, 10,
                              200, 200, kList + k);
            }
        },
        440)));
    HWND asked = form::item(kList);    // read after every add
    HWND left = form::item(kList + 1); // left alone until the end
    RECT client;
    GetClientRect(asked, &client);
    int h = static_cast<int>(SendMessage(asked, LB_GETITEMHEIGHT, 0, 0));
    int page = client.bottom / h;
    int n = page + 20;
    for (int i = 0; i < n; ++i) {
        // Each new text sorts first, so every add moves the lines shown.
        std::string t = "n" + std::to_string(1000 - i);
        for (HWND l : {asked, left}) {
            SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
        }
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(asked, SB_VERT, &info));
        EXPECT_EQ(info.nMax, i);
        EXPECT_EQ(static_cast<int>(info.nPage), page);
        EXPECT_EQ(info.nPos, 0);
        int lo = -1, hi = -1;
        GetScrollRange(asked, SB_VERT, &lo, &hi);
        EXPECT_EQ(hi, i);
        // The bar itself comes as soon as the lines no longer fit.
        EXPECT_EQ((GetWindowLong(asked, GWL_STYLE) & WS_VSCROLL) != 0, i + 1 > page) << i;
        EXPECT_EQ((GetWindowLong(left, GWL_STYLE) & WS_VSCROLL) != 0, i + 1 > page) << i;
    }
    int lo = -1, hi = -1;
    GetScrollRange(left, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, n - 1);
    // A range set from outside after the adds stands until the list changes again.
    SetScrollRange(left, SB_VERT, 0, 5, FALSE);
    GetScrollRange(left, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 5);
    for (HWND l : {asked, left}) {
        SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zz last"));
        SendMessage(l, LB_SETTOPINDEX, 10, 0);
    }
    EXPECT_EQ(GetScrollPos(left, SB_VERT), 10);
    GetScrollRange(left, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, n);
    // Drawn, both lists look the same, their bars too.
    s.runUntilIdle();
    RECT a, b;
    GetWindowRect(asked, &a);
    GetWindowRect(left, &b);
    int differing = 0;
    for (int y = 0; y < a.bottom - a.top; ++y) {
        for (int x = 0; x < a.right - a.left; ++x) {
            differing += s.pixel(a.left + x, a.top + y) != s.pixel(b.left + x, b.top + y);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(ListBoxScenario, ShowsOnlyWholeLinesUnlessToldOtherwise) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        form::control(f, "listbox", "", WS_BORDER, 10, 10, 100, 101, kList);
        form::control(f, "listbox", "", WS_BORDER | LBS_NOINTEGRALHEIGHT, 120, 10, 100, 101,
                      kList + 1);
    })));
    RECT client;
    GetClientRect(form::item(kList), &client);
    int h = static_cast<int>(SendMessage(form::item(kList), LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(client.bottom % h, 0);
    GetClientRect(form::item(kList + 1), &client);
    EXPECT_EQ(client.bottom, 99);
}

TEST(ListBoxScenario, HugeTextsAreKeptWhole) {
    Scenario s;
    startList(s, LBS_NOTIFY, 0);
    HWND l = form::item(kList);
    std::string huge(100000, 'q');
    EXPECT_EQ(SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(huge.c_str())), 0);
    EXPECT_EQ(SendMessage(l, LB_GETTEXTLEN, 0, 0), 100000);
    std::string back(100001, '\0');
    EXPECT_EQ(SendMessage(l, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(back.data())), 100000);
    EXPECT_EQ(back.c_str(), huge);
    s.runUntilIdle(); // and it is drawn clipped to the field
    EXPECT_TRUE(IsWindow(l));
}

TEST(ListBoxScenario, DirectoryListingsByAttributes) {
    Scenario s;
    for (const char* name : {"a.txt", "b.idx", ".hidden"}) {
        std::ofstream(s.folder() / name) << "x";
    }
    std::filesystem::create_directory(s.folder() / "sub");
    ASSERT_TRUE(s.start(form::program(
        [](HWND f) { form::control(f, "listbox", "", 0, 10, 10, 100, 100, kList); })));
    HWND l = form::item(kList);
    auto listing = [&](UINT flags, const char* spec) {
        SendMessage(l, LB_RESETCONTENT, 0, 0);
        LRESULT last = SendMessage(l, LB_DIR, flags, reinterpret_cast<LPARAM>(spec));
        std::set<std::string> items;
        int n = static_cast<int>(SendMessage(l, LB_GETCOUNT, 0, 0));
        EXPECT_EQ(last, n - 1);
        char text[64];
        for (int i = 0; i < n; ++i) {
            SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.insert(text);
        }
        return items;
    };
    using Set = std::set<std::string>;
    EXPECT_EQ(listing(DDL_READWRITE, "*.*"), (Set{"a.txt", "b.idx"}));
    EXPECT_EQ(listing(DDL_DIRECTORY, "*.*"), (Set{"[sub]", "a.txt", "b.idx"}));
    EXPECT_EQ(listing(DDL_DIRECTORY | DDL_EXCLUSIVE, "*.*"), (Set{"[sub]"}));
    EXPECT_EQ(listing(DDL_READWRITE, "*.IDX"), (Set{"b.idx"}));
    EXPECT_EQ(listing(DDL_DRIVES | DDL_EXCLUSIVE, "*.*"), (Set{"[-c-]"}));
    EXPECT_EQ(listing(DDL_HIDDEN, "*.*").size(), 3u); // the hidden file too
    EXPECT_EQ(SendMessage(l, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>("Q:\\*.*")), LB_ERR);
}

TEST(ListBoxScenario, SortedListsPlaceTexts) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        HWND l = form::control(f, "listbox", "", LBS_SORT, 10, 10, 100, 100, kList);
        for (const char* t : {"pear", "Apple", "fig"}) {
            SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        }
        SendMessage(l, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz first"));
    })));
    HWND l = form::item(kList);
    char text[32];
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(
            SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text)),
            LB_ERR);
        order.emplace_back(text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"zzz first", "Apple", "fig", "pear"}));
    SendMessage(l, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST(ListBoxScenario, BadIndexesGiveErrors) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        form::control(f, "listbox", "", LBS_NOTIFY, 10, 10, 100, 100, kList);
        HWND m = form::control(f, "listbox", "", LBS_EXTENDEDSEL, 120, 10, 100, 100, kList + 1);
        SendMessage(m, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    })));
    HWND l = form::item(kList);
    HWND m = form::item(kList + 1);
    char buffer[16];
    EXPECT_EQ(SendMessage(l, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_GETTEXTLEN, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_SETCURSEL, 99, 0), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_GETSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_INSERTSTRING, 5, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(SendMessage(m, LB_SETSEL, TRUE, 7), LB_ERR);
    EXPECT_EQ(SendMessage(m, LB_GETSELCOUNT, 0, 0), 0);
    DestroyWindow(l);
    EXPECT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("late")), 0);
}

} // namespace
