// "Button" and the dialog keyboard on the headless host: clicks, the pressed look, check
// boxes, owner drawing, disabled buttons, Tab, Enter, Esc and mnemonics.
#include "form_program.h"

#include <gtest/gtest.h>

using platform::ModShift;
using platform::Scenario;

namespace {

// Drives push buttons, check boxes and owner-drawn buttons with mouse, keys and messages, and
// checks the commands the form receives, the button states and the pixels drawn. Many tests start
// from the form that startButtons() builds. They rely on commandIds() returning just the ids
// gathered since its previous call, so a bare call discards what came before. Input through the
// Scenario passes through the program's message loop, while SendMessage reaches a button's window
// procedure directly.
constexpr int kEdit = 5;
constexpr int kGo = 10;
constexpr int kStop = 11;
constexpr int kCheck = 12;
constexpr int kPlainCheck = 13;

// The controls are made in tab order: edit, Go, Stop, Keep, Plain. The focus starts in the edit
// field, and the keyboard tests count their Tab presses from there.
void startButtons(Scenario& s) {
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        HWND e = form::control(f, "edit", "", WS_BORDER | WS_TABSTOP, 10, 10, 100, 20, kEdit);
        form::control(f, "Button", "&Go", BS_PUSHBUTTON | WS_TABSTOP, 10, 40, 75, 23, kGo);
        form::control(f, "Button", "&Stop", BS_PUSHBUTTON | WS_TABSTOP, 95, 40, 75, 23, kStop);
        form::control(f, "Button", "&Keep", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 70, 100, 20, kCheck);
        form::control(f, "Button", "&Plain", BS_CHECKBOX | WS_TABSTOP, 10, 95, 100, 20,
                      kPlainCheck);
        SetFocus(e);
    })));
}

POINT centre(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::vector<int> commandIds() {
    return form::clickedIds();
}

using V = std::vector<int>;

TEST(ButtonScenario, AClickIsAReleaseOverTheButton) {
    Scenario s;
    startButtons(s);
    commandIds();
    POINT go = centre(form::item(kGo));
    s.click(go.x, go.y);
    EXPECT_EQ(commandIds(), V{kGo});
    EXPECT_EQ(GetFocus(), form::item(kGo));
    // Pressed, then dragged off before the release: no click. (Each step runs on its own:
    // input queued at once is routed before the press takes the mouse.)
    s.advance(1000);
    using platform::HostEventType;
    // The press lands on the centre of Go, and the button then holds the mouse, so it hears of
    // moves outside its own area.
    form::mouse(s, HostEventType::ButtonDown, go.x, go.y);
    s.runUntilIdle();
    form::mouse(s, HostEventType::MouseMove, go.x, go.y + 100);
    s.runUntilIdle();
    // Go is 23 pixels high, so 100 below its centre is well outside. The pushed state goes off
    // while the mouse button is still down, and comes back when the pointer returns to 2 below the
    // centre.
    EXPECT_EQ(SendMessage(form::item(kGo), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    form::mouse(s, HostEventType::MouseMove, go.x, go.y + 2);
    s.runUntilIdle();
    EXPECT_NE(SendMessage(form::item(kGo), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    form::mouse(s, HostEventType::MouseMove, go.x, go.y + 100);
    s.runUntilIdle();
    form::mouse(s, HostEventType::ButtonUp, go.x, go.y + 100);
    s.runUntilIdle();
    // The release came outside, so no command was sent, although the button had been pushed twice.
    EXPECT_EQ(commandIds(), V{});
    EXPECT_EQ(SendMessage(form::item(kGo), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST(ButtonScenario, ButtonDownSentByTheProgramDrawsItPressed) {
    Scenario s;
    startButtons(s);
    HWND go = form::item(kGo);
    RECT r;
    GetWindowRect(go, &r);
    std::uint32_t light = form::rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    // The top left pixel belongs to the raised edge, so it tells the normal look from the pressed
    // one.
    EXPECT_EQ(s.pixel(r.left, r.top), light);
    SendMessage(go, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Drawn at once, with no message loop turning: dark at the top left now.
    EXPECT_EQ(s.pixel(r.left, r.top), 0u);
    EXPECT_NE(SendMessage(go, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST(ButtonScenario, CheckBoxesByClickSpaceAndMessage) {
    Scenario s;
    startButtons(s);
    HWND check = form::item(kCheck);
    HWND plain = form::item(kPlainCheck);
    POINT p = centre(check);
    s.click(p.x, p.y);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The click also gave the box the focus, so the space bar reaches it and toggles it back. Both
    // changes send a command.
    s.key(VK_SPACE);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(commandIds(), (V{kCheck, kCheck}));
    // A plain check box only tells; the program checks it.
    POINT q = centre(plain);
    s.click(q.x, q.y);
    EXPECT_EQ(commandIds(), V{kPlainCheck});
    EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessage(plain, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(IsDlgButtonChecked(form::window(), kPlainCheck), BST_CHECKED);
}

TEST(ButtonScenario, DisabledButtonsIgnoreInputAndLookGrey) {
    Scenario s;
    startButtons(s);
    HWND go = form::item(kGo);
    EnableWindow(go, FALSE);
    // Lets the repaint happen before the grey pixels are counted below.
    s.runUntilIdle();
    commandIds();
    POINT p = centre(go);
    s.click(p.x, p.y);
    // Alt+G is Go's mnemonic, so both the mouse and the keyboard way in are tried.
    s.alt('G');
    EXPECT_EQ(commandIds(), V{});
    EXPECT_NE(GetFocus(), go);
    EXPECT_GT(form::countColor(s, go, form::rgb(GetSysColor(COLOR_GRAYTEXT))), 5);
}

TEST(ButtonScenario, OwnerDrawnButtonsAskTheParentWithThePressedState) {
    std::vector<UINT> states;
    // Set before start() so that the first drawing is recorded too. The handler writes into the
    // local states by reference and answers WM_DRAWITEM alone.
    form::seen().answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_DRAWITEM) {
            return std::nullopt;
        }
        // The structure belongs to the sender and is good only during the message, so just the
        // state is copied out of it.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType == ODT_BUTTON && item->CtlID == 20) {
            states.push_back(item->itemState);
        }
        return TRUE;
    };
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        form::control(f, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 10, 10, 64, 40, 20);
    })));
    ASSERT_FALSE(states.empty());
    // Looks at the latest drawing, since the number of paints is not fixed.
    EXPECT_EQ(states.back() & ODS_SELECTED, 0u);
    SendMessage(form::item(20), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The press must have caused a new drawing before SendMessage returned, as nothing in between
    // lets the message loop run.
    EXPECT_NE(states.back() & ODS_SELECTED, 0u);
}

// Owner-drawn buttons are plain buttons to the dialog keyboard: Enter on one gives the default.
TEST(ButtonScenario, OwnerDrawnButtonsLeaveEnterToTheDefault) {
    // Starts from an empty record, so neither commands nor an answer handler set earlier carry
    // over into this form.
    form::seen() = {};
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        form::control(f, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 60, 75, 23, IDOK);
        HWND drawn = form::control(f, "Button", "", BS_OWNERDRAW | WS_TABSTOP, 10, 10, 64, 40, 20);
        SetFocus(drawn);
    })));
    // An exact match: without DLGC_DEFPUSHBUTTON or DLGC_UNDEFPUSHBUTTON, the dialog keyboard does
    // not take this for a push button that could become the default.
    EXPECT_EQ(SendMessage(form::item(20), WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    ASSERT_EQ(GetFocus(), form::item(20));
    commandIds();
    s.key(VK_RETURN);
    EXPECT_EQ(commandIds(), V{IDOK});
}

// Only check boxes and radio buttons keep a check state.
TEST(ButtonScenario, PushButtonsIgnoreSetCheck) {
    Scenario s;
    startButtons(s);
    SendMessage(form::item(kGo), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(form::item(kGo), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // BM_GETSTATE reports the check state in its low bits too, so both ways of asking must say
    // unchecked. The check box below shows that the same message does work where it applies.
    EXPECT_EQ(SendMessage(form::item(kGo), BM_GETSTATE, 0, 0) & BST_CHECKED, 0);
    SendMessage(form::item(kCheck), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(form::item(kCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST(DialogKeysScenario, EnterGivesTheDefaultButtonOrOne) {
    // With a default button, Enter gives kGo. Without one it gives IDOK, though no control here
    // has that id, and Esc likewise gives IDCANCEL.
    for (bool withDefault : {true, false}) {
        form::seen().commands.clear();
        Scenario s;
        ASSERT_TRUE(s.start(form::program([withDefault](HWND f) {
            HWND e = form::control(f, "edit", "", WS_BORDER | WS_TABSTOP, 10, 10, 100, 20, kEdit);
            form::control(f, "Button", "&Go",
                          (withDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 10, 40, 75,
                          23, kGo);
            SetFocus(e);
        })));
        s.key(VK_RETURN);
        EXPECT_EQ(commandIds(), V{withDefault ? kGo : IDOK});
        s.key(VK_ESCAPE);
        EXPECT_EQ(commandIds(), V{IDCANCEL});
    }
}

TEST(DialogKeysScenario, EnterOnAFocusedButtonGivesThatButton) {
    Scenario s;
    startButtons(s);
    // The first Tab goes from the edit field to Go, the second to Stop.
    s.key(VK_TAB);
    s.key(VK_TAB);
    ASSERT_EQ(GetFocus(), form::item(kStop));
    commandIds();
    s.key(VK_RETURN);
    // The focused button wins over the IDOK that Enter gives when the focus is in the edit field.
    EXPECT_EQ(commandIds(), V{kStop});
}

TEST(DialogKeysScenario, TabWalksTheTabStopsBothWays) {
    Scenario s;
    startButtons(s);
    std::vector<int> forward, backward;
    // Five steps through five tab stops are a full circle, so the focus is back in the edit field
    // and the backward walk starts from there as well.
    for (int i = 0; i < 5; ++i) {
        s.key(VK_TAB);
        forward.push_back(GetDlgCtrlID(GetFocus()));
    }
    for (int i = 0; i < 5; ++i) {
        s.key(VK_TAB, ModShift);
        backward.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(forward, (V{kGo, kStop, kCheck, kPlainCheck, kEdit}));
    EXPECT_EQ(backward, (V{kPlainCheck, kCheck, kStop, kGo, kEdit}));
}

TEST(DialogKeysScenario, MnemonicsPressTheirButtons) {
    Scenario s;
    startButtons(s);
    commandIds();
    s.alt('S'); // from the edit field, typed letters are text: Alt is needed
    EXPECT_EQ(commandIds(), V{kStop});
    // Tab reaches the check box because Alt+S moved the focus to Stop. From the edit field it
    // would have gone to Go.
    s.key(VK_TAB); // now on a check box, a plain letter is enough
    // The mnemonic is "&Keep" with a capital, so this also shows that case does not matter.
    s.type("k");
    EXPECT_EQ(commandIds(), V{kCheck});
    EXPECT_EQ(SendMessage(form::item(kCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST(DialogKeysScenario, DefaultIdCanBeAskedAndMoved) {
    Scenario s;
    ASSERT_TRUE(s.start(std::function<int()>([]() -> int {
        HWND d = CreateWindow("#32770", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 300,
                              200, nullptr, nullptr, nullptr, nullptr);
        form::control(d, "Button", "One", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 75, 23, kGo);
        form::control(d, "Button", "Two", BS_PUSHBUTTON | WS_TABSTOP, 10, 40, 75, 23, kStop);
        MSG msg{};
        for (;;) {
            // IsDialogMessage sees each message first, and only those it does not handle are
            // dispatched. Otherwise a dialog key would be processed twice.
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && !IsDialogMessage(d, &msg)) {
                DispatchMessage(&msg);
            }
        }
    })));
    // The handle is local to the program's lambda, so the test finds the dialog by class and
    // title.
    HWND d = FindWindow("#32770", "Dialog");
    SendMessage(d, DM_SETDEFID, kStop, 0);
    LRESULT id = SendMessage(d, DM_GETDEFID, 0, 0);
    // DM_GETDEFID packs two values: the id in the low word, and DC_HASDEFID in the high word when
    // there is a default.
    EXPECT_EQ(HIWORD(id), DC_HASDEFID);
    EXPECT_EQ(LOWORD(id), kStop);
    // The low four bits of the style hold the button's type, so the masked value can be compared
    // with a BS_ constant.
    auto type = [&](int button) { return GetWindowLong(GetDlgItem(d, button), GWL_STYLE) & 0xF; };
    EXPECT_EQ(type(kStop), BS_DEFPUSHBUTTON);
    // Moving the default also takes the style from the old button, so there are not two defaults.
    EXPECT_EQ(type(kGo), BS_PUSHBUTTON);
}

TEST(DialogKeysScenario, MessagesToDestroyedButtonsAreHarmless) {
    Scenario s;
    startButtons(s);
    HWND go = form::item(kGo);
    DestroyWindow(go);
    s.runUntilIdle();
    // The handle is stale by now, and SendMessage to a window that no longer exists returns 0.
    EXPECT_EQ(SendMessage(go, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(go, WM_LBUTTONDOWN, 0, 0), 0);
    EXPECT_FALSE(IsWindow(go));
    // From the edit field this Tab would have gone to Go, so the walk has to pass over the
    // destroyed button.
    s.key(VK_TAB);
    EXPECT_NE(GetFocus(), go);
}

} // namespace
