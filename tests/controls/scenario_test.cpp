// The controls on the headless host: key and mouse sequences and what they leave.
#include "platform/scenario.h"
#include "win/windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using platform::ModCtrl;
using platform::ModShift;
using platform::Scenario;

namespace {

// What the form's window procedure saw (the program thread writes, the test reads while idle).
struct Seen {
    std::vector<std::pair<int, int>> commands; // id, notification code
};
// One log serves the whole process and outlives each Scenario, so entries from earlier tests stay
// in it until a test clears it.
Seen& seen() {
    static Seen s;
    return s;
}

LRESULT formProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        seen().commands.emplace_back(GET_WM_COMMAND_ID(wParam, lParam),
                                     GET_WM_COMMAND_CMD(wParam, lParam));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND control(HWND form, LPCSTR cls, LPCSTR text, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, form,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

// Runs a form built by `build` with the dialog keyboard until the program is stopped.
std::function<int()> formProgram(std::function<void(HWND)> build) {
    // The builder is captured by value because the returned program runs after formProgram has
    // returned.
    return [build] {
        WNDCLASS wc{};
        wc.lpfnWndProc = formProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "TestForm";
        RegisterClass(&wc);
        HWND form = CreateWindow("TestForm", "Form", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100,
                                 420, 300, nullptr, nullptr, nullptr, nullptr);
        // The controls are made before the first message is fetched, so focus set by the builder
        // is in place when the loop starts.
        build(form);
        MSG msg{};
        for (;;) {
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                continue;
            }
            // PeekMessage, unlike GetMessage, returns nonzero for WM_QUIT too, so the loop has to
            // test for it; the quit code becomes the program's exit code.
            if (msg.message == WM_QUIT) {
                return static_cast<int>(msg.wParam);
            }
            // A true result means the message has already been handled, so dispatching it again
            // would process the key twice. Here Enter and Escape become WM_COMMAND messages, which
            // formProc logs.
            if (!IsDialogMessage(form, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    };
}

std::string textOf(HWND w) {
    // Zero-filled, so a window without text gives an empty string; text beyond 511 characters is
    // cut.
    char buffer[512] = {};
    GetWindowText(w, buffer, sizeof buffer);
    return buffer;
}

// A click with modifier keys held, as the host reports them with each mouse event.
void clickWith(Scenario& s, int x, int y, unsigned mods) {
    // One event is reused for move, press and release, so all three carry the same position and
    // modifiers. Running until idle at the end lets the program finish with the click before the
    // test reads any state.
    platform::HostEvent e;
    e.x = x;
    e.y = y;
    e.mods = mods;
    e.type = platform::HostEventType::MouseMove;
    s.inject(e);
    e.button = 1;
    e.type = platform::HostEventType::ButtonDown;
    s.inject(e);
    e.type = platform::HostEventType::ButtonUp;
    s.inject(e);
    s.runUntilIdle();
}

HWND form(Scenario&) {
    return FindWindow("TestForm", nullptr);
}

} // namespace

TEST(EditScenario, TypingStopsAtTheLimitButSetTextDoesNot) {
    Scenario s;
    ASSERT_TRUE(s.start(formProgram([](HWND f) {
        HWND e =
            control(f, "edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 200, 20, 5);
        // The limit binds typing only: of seven typed letters five remain, while the 18 characters
        // of SetWindowText go in whole.
        SendMessage(e, EM_LIMITTEXT, 5, 0);
        SetFocus(e);
    })));
    s.type("abcdefg");
    HWND e = GetDlgItem(form(s), 5);
    EXPECT_EQ(textOf(e), "abcde");
    SetWindowText(e, "a much longer text");
    EXPECT_EQ(textOf(e), "a much longer text");
}

TEST(EditScenario, WithoutAutoScrollTypingStopsWhenTheFieldIsFull) {
    Scenario s;
    ASSERT_TRUE(s.start(formProgram([](HWND f) {
        // Without ES_AUTOHSCROLL the 40 pixel width bounds the text. How many letters fit depends
        // on the font, so the test asks only for more than none and fewer than the 20 typed.
        HWND e = control(f, "edit", "", WS_BORDER | WS_TABSTOP, 10, 10, 40, 20, 5);
        SetFocus(e);
    })));
    s.type("wwwwwwwwwwwwwwwwwwww");
    auto length = textOf(GetDlgItem(form(s), 5)).size();
    EXPECT_GT(length, 0u);
    EXPECT_LT(length, 20u);
}

TEST(EditScenario, CopyAndPasteGoThroughTheClipboard) {
    Scenario s;
    ASSERT_TRUE(s.start(formProgram([](HWND f) {
        HWND e = control(f, "edit", "hello", ES_AUTOHSCROLL | WS_BORDER, 10, 10, 200, 20, 5);
        SetFocus(e);
    })));
    s.key(VK_END);
    s.key(VK_HOME, ModShift); // selects all of it
    s.ctrl('C');
    EXPECT_EQ(s.clipboard().value_or(""), "hello");
    s.setClipboard("XY");
    // End drops the selection; otherwise the paste would replace "hello" instead of adding to it.
    s.key(VK_END);
    s.key(VK_INSERT, ModShift);
    EXPECT_EQ(textOf(GetDlgItem(form(s), 5)), "helloXY");
}

TEST(ListBoxScenario, ExtendedSelectionWithShiftAndCtrlClicks) {
    Scenario s;
    ASSERT_TRUE(s.start(formProgram([](HWND f) {
        HWND l = control(f, "listbox", "", LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER,
                         10, 10, 200, 200, 7);
        for (int i = 0; i < 20; ++i) {
            std::string t = "line " + std::to_string(100 + i);
            SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
        }
    })));
    HWND l = GetDlgItem(form(s), 7);
    int h = static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
    RECT r;
    GetWindowRect(l, &r);
    // Aims at the middle of a row, counting from 0 with the list unscrolled: with a height of 16,
    // row 3 is at top + 2 + 48 + 8.
    auto row = [&](int i) { return r.top + 2 + i * h + h / 2; };
    // The plain click selects row 1 and anchors there, Shift extends to rows 1 to 3, and Ctrl adds
    // row 6 without dropping them: four selected, with row 4 in the gap.
    s.click(r.left + 20, row(1));
    clickWith(s, r.left + 20, row(3), ModShift);
    clickWith(s, r.left + 20, row(6), ModCtrl);
    EXPECT_EQ(SendMessage(l, LB_GETSELCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(l, LB_GETCARETINDEX, 0, 0), 6);
    EXPECT_EQ(SendMessage(l, LB_GETSEL, 2, 0), 1);
    EXPECT_EQ(SendMessage(l, LB_GETSEL, 4, 0), 0);
    int selChanges = 0;
    for (auto [id, code] : seen().commands) {
        // Adds 1 for each selection change from list 7, which comes to one per click.
        selChanges += id == 7 && code == LBN_SELCHANGE;
    }
    EXPECT_EQ(selChanges, 3);
}

TEST(DialogKeysScenario, EnterGivesTheDefaultButtonOrOne) {
    for (bool withDefault : {true, false}) {
        // Without this the second pass would still hold the first one's commands, and the check
        // for a non-empty log would prove nothing.
        seen().commands.clear();
        Scenario s;
        ASSERT_TRUE(s.start(formProgram([withDefault](HWND f) {
            HWND e = control(f, "edit", "", WS_BORDER | WS_TABSTOP, 10, 10, 100, 20, 5);
            control(f, "Button", "&Go",
                    (withDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 10, 40, 75, 23,
                    10);
            SetFocus(e);
        })));
        s.key(VK_RETURN);
        ASSERT_FALSE(seen().commands.empty());
        // With no default button, Enter reports IDOK although the form has no control with that
        // id; Escape likewise reports IDCANCEL.
        EXPECT_EQ(seen().commands.back().first, withDefault ? 10 : IDOK);
        s.key(VK_ESCAPE);
        EXPECT_EQ(seen().commands.back().first, IDCANCEL);
    }
}

TEST(ListBoxScenario, BadIndexesGiveErrors) {
    Scenario s;
    ASSERT_TRUE(s.start(formProgram([](HWND f) {
        control(f, "listbox", "", LBS_NOTIFY, 10, 10, 100, 100, 7);
        control(f, "combobox", "", CBS_DROPDOWNLIST, 10, 120, 100, 100, 8);
    })));
    HWND l = GetDlgItem(form(s), 7);
    HWND c = GetDlgItem(form(s), 8);
    char buffer[16];
    EXPECT_EQ(SendMessage(l, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(SendMessage(l, LB_SETCURSEL, 99, 0), LB_ERR);
    EXPECT_EQ(SendMessage(c, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
    EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 5, 0), CB_ERR);
    DestroyWindow(l);
    // The handle no longer names a window, so SendMessage gives 0 rather than LB_ERR.
    EXPECT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 0);
}

struct BoxCase {
    UINT style;
    int key; // a virtual key, or a letter
    int answer;
};

TEST(MessageBoxScenario, KeysGiveTheAnswers) {
    // A box with only OK answers IDOK to Escape as well, and Enter takes the first button, as no
    // style here names another default.
    for (auto c : {BoxCase{MB_OK, VK_RETURN, IDOK}, BoxCase{MB_OK, VK_ESCAPE, IDOK},
                   BoxCase{MB_OKCANCEL, VK_ESCAPE, IDCANCEL}, BoxCase{MB_YESNO, 'N', IDNO},
                   BoxCase{MB_YESNO | MB_ICONQUESTION, VK_RETURN, IDYES},
                   BoxCase{MB_YESNOCANCEL, 'C', IDCANCEL},
                   BoxCase{MB_ABORTRETRYIGNORE | MB_ICONHAND, 'R', IDRETRY}}) {
        Scenario s;
        // The message box is the whole program, so its answer comes back as the exit code.
        ASSERT_TRUE(s.start(std::function<int()>(
            [c] { return MessageBox(nullptr, "Line one\r\nLine two", "Box", c.style); })));
        // Virtual key codes of letters equal their capital ASCII codes, so this range picks the
        // letters; VK_RETURN (13) and VK_ESCAPE (27) lie below it.
        if (c.key >= 'A' && c.key <= 'Z') {
            s.type(std::string(1, static_cast<char>(c.key)));
        } else {
            s.key(c.key);
        }
        ASSERT_TRUE(s.ended()) << c.style;
        EXPECT_EQ(s.exitCode(), c.answer) << c.style;
        EXPECT_FALSE(s.traceMatching("caption \"Box\"").empty());
    }
}
