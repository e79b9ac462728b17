// MessageBox and BWCCMessageBox on the headless host: each style's buttons and answers, by
// click and by key, the owner, the size and place of the box, and the trace.
#include "form_program.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Scenario;

namespace {

using ShowProc = int (*)(HWND, LPCSTR, LPCSTR, UINT);

// Pairs a message box function with its name, so the same tests can run on both functions and
// report which one failed.
struct Show {
    const char* name;
    ShowProc show;
    int operator()(HWND owner, LPCSTR text, LPCSTR caption, UINT style) const {
        return show(owner, text, caption, style);
    }
};

// GoogleTest finds this by argument lookup when it prints a test parameter; without it a Show
// would appear as raw bytes.
void PrintTo(const Show& s, std::ostream* os) {
    *os << s.name;
}

struct StyleCase {
    UINT style;
    std::vector<int> buttons; // left to right
};

// One entry for each set of buttons, in screen order, because the tests compare them by index with
// what buttonsOf returns.
const std::vector<StyleCase>& styles() {
    static const std::vector<StyleCase> table{
        {MB_OK | MB_ICONINFORMATION, {IDOK}},
        {MB_OKCANCEL | MB_ICONQUESTION, {IDOK, IDCANCEL}},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, {IDYES, IDNO, IDCANCEL}},
        {MB_ABORTRETRYIGNORE | MB_ICONHAND, {IDABORT, IDRETRY, IDIGNORE}},
    };
    return table;
}

// The box's answer becomes the program's exit code, which is where the tests read it. The copy
// takes the text pointer and not the characters, so the text must live as long as the program.
std::function<int()> box(Show show, HWND owner, const char* text, UINT style) {
    return [=] { return show(owner, text, "Box", style); };
}

HWND openBox() {
    return FindWindow("#32770", "Box");
}

// The box's buttons, left to right.
std::vector<HWND> buttonsOf(HWND b) {
    std::vector<HWND> out;
    for (HWND w = GetWindow(b, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[16] = {};
        GetClassName(w, cls, sizeof cls);
        // The two functions use different button classes, "Button" and "BorBtn", and either
        // counts.
        if (std::string(cls) == "Button" || std::string(cls) == "BorBtn") {
            out.push_back(w);
        }
    }
    // The child list need not follow the screen, so the buttons are sorted by their left edges.
    std::sort(out.begin(), out.end(), [](HWND a, HWND c) {
        RECT ra, rc;
        GetWindowRect(a, &ra);
        GetWindowRect(c, &rc);
        return ra.left < rc.left;
    });
    return out;
}

class MessageBoxStyles : public ::testing::TestWithParam<Show> {};

TEST_P(MessageBoxStyles, EachButtonAnswersWithItsIdentifierWhenClicked) {
    for (const StyleCase& c : styles()) {
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            // A click ends the program, so each button needs a fresh Scenario and a newly opened
            // box.
            Scenario s;
            ASSERT_TRUE(s.start(box(GetParam(), nullptr, "Question?", c.style)));
            auto buttons = buttonsOf(openBox());
            ASSERT_EQ(buttons.size(), c.buttons.size()) << c.style;
            EXPECT_EQ(GetDlgCtrlID(buttons[i]), c.buttons[i]);
            RECT r;
            GetWindowRect(buttons[i], &r);
            s.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            ASSERT_TRUE(s.ended()) << c.style << " button " << i;
            EXPECT_EQ(s.exitCode(), c.buttons[i]);
        }
    }
}

struct KeyCase {
    UINT style;
    int key; // a virtual key, or an upper-case letter typed
    int answer;
};

TEST_P(MessageBoxStyles, KeysGiveTheAnswers) {
    for (auto c :
         {KeyCase{MB_OK, VK_RETURN, IDOK}, KeyCase{MB_OK, VK_ESCAPE, IDOK},
          KeyCase{MB_OK, 'O', IDOK}, KeyCase{MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
          KeyCase{MB_OKCANCEL, 'C', IDCANCEL}, KeyCase{MB_YESNO, 'N', IDNO},
          KeyCase{MB_YESNO, 'Y', IDYES}, KeyCase{MB_YESNO | MB_ICONQUESTION, VK_RETURN, IDYES},
          KeyCase{MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
          KeyCase{MB_YESNOCANCEL, 'C', IDCANCEL}, KeyCase{MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
          KeyCase{MB_ABORTRETRYIGNORE | MB_ICONHAND, 'A', IDABORT},
          KeyCase{MB_ABORTRETRYIGNORE | MB_ICONHAND, 'R', IDRETRY},
          KeyCase{MB_ABORTRETRYIGNORE | MB_ICONHAND, 'I', IDIGNORE}}) {
        Scenario s;
        // Cleared so that the count of one below covers just this box.
        s.clearTrace();
        ASSERT_TRUE(s.start(box(GetParam(), nullptr, "Line one\r\nLine two", c.style)));
        // One field serves both kinds of key because the codes of Enter (13) and Escape (27) lie
        // outside 'A' to 'Z'. Letters are typed in lower case, as without Shift.
        if (c.key >= 'A' && c.key <= 'Z') {
            s.type(std::string(1, static_cast<char>(c.key - 'A' + 'a')));
        } else {
            s.key(c.key);
        }
        ASSERT_TRUE(s.ended()) << c.style << " key " << c.key;
        EXPECT_EQ(s.exitCode(), c.answer) << c.style << " key " << c.key;
        // The trace spells the line break as \x0D\x0A and the style in decimal: MB_YESNO |
        // MB_DEFBUTTON2 is 4 + 256, so Enter there must leave "style 260 answer 7".
        auto traced =
            s.traceMatching("\"Line one\\x0D\\x0ALine two\" caption \"Box\" style " +
                            std::to_string(c.style) + " answer " + std::to_string(c.answer));
        EXPECT_EQ(traced.size(), 1u) << c.style;
    }
}

TEST_P(MessageBoxStyles, EscapeDoesNothingWithoutCancel) {
    Scenario s;
    ASSERT_TRUE(s.start(box(GetParam(), nullptr, "Sure?", MB_YESNO)));
    s.key(VK_ESCAPE);
    EXPECT_FALSE(s.ended());
    // Typing "n" shows that the box was still open and answering after Escape.
    s.type("n");
    EXPECT_EQ(s.exitCode(), IDNO);
}

// The screen points where the box's frame reports its close box.
std::vector<POINT> closeBoxPoints(HWND b) {
    RECT r{};
    GetWindowRect(b, &r);
    std::vector<POINT> out;
    // Asks the window itself about each point in the top right 40 by 30 pixels, so no frame sizes
    // are assumed. Going row by row puts the top left point first and the bottom right point last,
    // and the caller builds its rectangle from those two.
    for (int y = r.top; y < r.top + 30; ++y) {
        for (int x = r.right - 40; x < r.right; ++x) {
            if (SendMessage(b, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                out.push_back(POINT{x, y});
            }
        }
    }
    return out;
}

// Without Cancel nothing answers a close: the close box is greyed with SC_CLOSE, and neither
// it nor Alt+F4 does anything. With Cancel, or a lone OK, the close box answers as Esc does.
TEST_P(MessageBoxStyles, CloseBoxIsGreyedWithoutAnAnswerForIt) {
    for (const StyleCase& c : styles()) {
        Scenario s;
        ASSERT_TRUE(s.start(box(GetParam(), nullptr, "Sure?", c.style)));
        HWND b = openBox();
        ASSERT_NE(b, nullptr);
        // A lone OK also counts, since it answers a close although it is not IDCANCEL.
        const bool closes = c.buttons.size() == 1 || std::find(c.buttons.begin(), c.buttons.end(),
                                                               IDCANCEL) != c.buttons.end();
        // FALSE asks for the box's own system menu; TRUE would reset it to the default and lose
        // the grey state being read.
        UINT state = GetMenuState(GetSystemMenu(b, FALSE), SC_CLOSE, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_GRAYED) != 0, !closes) << c.style;
        const auto points = closeBoxPoints(b);
        ASSERT_FALSE(points.empty()) << c.style;
        // The cross inside the button's edges is black when the box can be closed, grey and
        // white when not.
        RECT box{points.front().x, points.front().y, points.back().x, points.back().y};
        int black = 0;
        for (POINT p : points) {
            // Leaves out two pixels on each side, so that dark edges of the close button are not
            // counted as part of the cross.
            bool inside = p.x > box.left + 2 && p.x < box.right - 2 && p.y > box.top + 2 &&
                          p.y < box.bottom - 2;
            black += inside && s.pixel(p.x, p.y) == 0x000000 ? 1 : 0;
        }
        EXPECT_EQ(black > 0, closes) << c.style << ": " << black << " black pixels";
        const POINT centre = points[points.size() / 2];
        s.click(centre.x, centre.y);
        EXPECT_EQ(s.ended(), closes) << c.style;
        if (closes) {
            EXPECT_EQ(s.exitCode(), c.buttons.size() == 1 ? c.buttons[0] : IDCANCEL) << c.style;
            continue;
        }
        s.key(VK_F4, platform::ModAlt);
        EXPECT_FALSE(s.ended()) << c.style;
        // Enter still takes the default button, so the box was only refusing to close and had not
        // stopped responding.
        s.key(VK_RETURN);
        EXPECT_TRUE(s.ended()) << c.style;
    }
}

TEST_P(MessageBoxStyles, CentredAndSizedToItsText) {
    std::vector<SIZE> sizes;
    for (const char* text : {"One line", "One line\r\nand a second\r\nand a third, longer one"}) {
        Scenario s;
        ASSERT_TRUE(s.start(box(GetParam(), nullptr, text, MB_OK)));
        RECT r;
        GetWindowRect(openBox(), &r);
        // The screen is 1024 by 768, so the middle is 512, 384; a box of odd size may be off by
        // one.
        EXPECT_NEAR((r.left + r.right) / 2, 512, 1);
        EXPECT_NEAR((r.top + r.bottom) / 2, 384, 1);
        sizes.push_back({r.right - r.left, r.bottom - r.top});
        // The text label has the identifier -1, which is 0xFFFF in 16 bits.
        HWND label = GetDlgItem(openBox(), 0xFFFF);
        EXPECT_EQ(form::textOf(label), text);
    }
    EXPECT_GT(sizes[1].cy, sizes[0].cy);
    EXPECT_GT(sizes[1].cx, sizes[0].cx);
}

TEST_P(MessageBoxStyles, OwnerIsDisabledWhileTheBoxIsOpen) {
    Scenario s;
    Show show = GetParam();
    // The owner is created inside the program, which then waits in show while the test looks at
    // both windows. Returning -1 for an owner left disabled makes the exit code check cover
    // enabling it again too.
    ASSERT_TRUE(s.start(std::function<int()>([show] {
        HWND owner = CreateWindow("Static", "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200,
                                  100, nullptr, nullptr, nullptr, nullptr);
        int answer = show(owner, "Go on?", "Box", MB_OKCANCEL);
        return IsWindowEnabled(owner) ? answer : -1;
    })));
    HWND owner = FindWindow("Static", "Owner");
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(openBox(), GW_OWNER), owner);
    s.key(VK_ESCAPE);
    EXPECT_EQ(s.exitCode(), IDCANCEL);
}

TEST_P(MessageBoxStyles, HugeTextsAndNoCaptionDoNotBreakIt) {
    Scenario s;
    std::string huge;
    for (int i = 0; i < 400; ++i) {
        huge += "A rather long line of text that goes on " + std::to_string(i) + "\r\n";
    }
    Show show = GetParam();
    // huge is captured as a string and so copied, which keeps c_str() valid for the whole call.
    ASSERT_TRUE(s.start(std::function<int()>(
        [show, huge] { return show(nullptr, huge.c_str(), nullptr, MB_OK); })));
    // The call passes no caption, so the box is looked for by its class alone.
    HWND b = FindWindow("#32770", nullptr);
    ASSERT_NE(b, nullptr);
    RECT r;
    GetWindowRect(b, &r);
    EXPECT_LE(r.right - r.left, 1024);
    s.key(VK_RETURN);
    EXPECT_EQ(s.exitCode(), IDOK);
}

// Tests of this suite written further down are included too, because GoogleTest combines tests and
// parameters only when it starts.
INSTANTIATE_TEST_SUITE_P(Both, MessageBoxStyles,
                         ::testing::Values(Show{"MessageBox", &MessageBox},
                                           Show{"BWCCMessageBox", &BWCCMessageBox}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MessageBoxStyles, SoundsItsIcon) {
    // The number after "beep" is the icon part of the style: MB_ICONHAND is 0x10, so 16, and
    // MB_ICONINFORMATION is 0x40, so 64. The button bits must not show in it.
    for (auto [style, beep] :
         {std::pair{MB_OK | MB_ICONHAND, "beep 16"},
          std::pair{MB_YESNO | MB_ICONQUESTION, "beep 32"},
          std::pair{MB_OK | MB_ICONEXCLAMATION, "beep 48"},
          std::pair{MB_OK | MB_ICONINFORMATION, "beep 64"}, std::pair{MB_OK, ""}}) {
        Scenario s;
        s.clearTrace();
        ASSERT_TRUE(s.start(box(GetParam(), nullptr, "Hear this", style)));
        auto beeps = s.traceMatching("sound: beep");
        if (*beep == '\0') {
            EXPECT_TRUE(beeps.empty());
        } else {
            // Fatal, because the next line reads beeps[0].
            ASSERT_EQ(beeps.size(), 1u) << style;
            EXPECT_EQ(beeps[0], std::string("sound: ") + beep);
        }
        s.key(VK_RETURN);
    }
}

TEST(BwccMessageBox, ButtonsArePictureButtonsWithTheirLabels) {
    Scenario s;
    ASSERT_TRUE(s.start(box(Show{"BWCCMessageBox", &BWCCMessageBox}, nullptr,
                            "IDX-file(s) exist; load?", MB_YESNO | MB_ICONQUESTION)));
    auto buttons = buttonsOf(openBox());
    ASSERT_EQ(buttons.size(), 2u);
    char cls[16];
    GetClassName(buttons[0], cls, sizeof cls);
    EXPECT_STREQ(cls, "BorBtn");
    EXPECT_EQ(form::textOf(buttons[0]), "&Yes");
    // The focused default Yes shows its green check, No its red sign.
    EXPECT_EQ(GetFocus(), buttons[0]);
    // Pixels are 0xRRGGBB, so 0x008000 is the green of the check and 0xFF0000 the red of the sign.
    // Finding no red on Yes shows that the two pictures are not swapped or mixed.
    EXPECT_GT(form::countColor(s, buttons[0], 0x008000), 20);
    EXPECT_GT(form::countColor(s, buttons[1], 0xFF0000), 20);
    EXPECT_EQ(form::countColor(s, buttons[0], 0xFF0000), 0);
}

} // namespace
