// Owned top-level windows while their owner is minimised and brought back, hidden and shown.
#include "user_fixture.h"

#include <ostream>
#include <string>
#include <vector>

using namespace usertest;

namespace {

class OwnedWindowsTest : public UserTest {
  protected:
    // The WM_SHOWWINDOW messages a window got since the log was cleared, as (shown, status).
    std::vector<std::pair<WPARAM, LPARAM>> showMessages(HWND w) const {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        for (const Logged& l : messagesOf(w, WM_SHOWWINDOW))
            out.emplace_back(l.wParam, l.lParam);
        return out;
    }

    static bool above(HWND upper, HWND lower) {
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (h == upper)
                return true;
            if (h == lower)
                return false;
        }
        return false;
    }

    static void minimise(HWND w) { SendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0); }

    // An overlapped owner with one shown pop-up window that it owns.
    void makeOwnerAndOwned() {
        owner = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
        owned = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {50, 50, 250, 200}, owner);
        pump();
    }
    HWND owner = nullptr;
    HWND owned = nullptr;
};

using Shows = std::vector<std::pair<WPARAM, LPARAM>>;
const Shows kClosing{{FALSE, SW_PARENTCLOSING}};
const Shows kOpening{{TRUE, SW_PARENTOPENING}};

struct WayBack {
    const char* name;
    void (*act)(HWND owner);
    bool maximised;
};

void PrintTo(const WayBack& w, std::ostream* os) {
    *os << w.name;
}

const WayBack kWaysBack[] = {
    {"RestoreCommand", [](HWND w) { SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0); }, false},
    {"MaximizeCommand", [](HWND w) { SendMessage(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0); }, true},
    {"ShowNormal", [](HWND w) { ShowWindow(w, SW_SHOWNORMAL); }, false},
    {"ShowNoActivate", [](HWND w) { ShowWindow(w, SW_SHOWNOACTIVATE); }, false},
    {"ShowMaximized", [](HWND w) { ShowWindow(w, SW_SHOWMAXIMIZED); }, true},
};

class OwnerComesBack : public OwnedWindowsTest, public ::testing::WithParamInterface<WayBack> {};

// The owner's visible owned windows (and theirs) go with it and come back above it; one it
// never showed and the windows of another owner are left as they are.
TEST_P(OwnerComesBack, BringsBackTheOwnedWindowsItHid) {
    makeOwnerAndOwned();
    HWND ownedOfOwned = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {80, 80, 200, 150}, owned);
    HWND neverShown = make(WS_POPUP | WS_CAPTION, {60, 60, 160, 160}, owner);
    HWND other = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {420, 0, 620, 200});
    HWND otherOwned = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {430, 50, 600, 150}, other);
    SetActiveWindow(owner);
    pump();
    clearLog();

    minimise(owner);
    pump();
    EXPECT_TRUE(IsIconic(owner));
    EXPECT_FALSE(IsWindowVisible(owned));
    EXPECT_FALSE(IsWindowVisible(ownedOfOwned));
    EXPECT_EQ(showMessages(owned), kClosing);
    EXPECT_EQ(showMessages(ownedOfOwned), kClosing);
    EXPECT_TRUE(showMessages(neverShown).empty());
    EXPECT_TRUE(IsWindowVisible(other));
    EXPECT_TRUE(IsWindowVisible(otherOwned));
    EXPECT_TRUE(showMessages(otherOwned).empty());
    EXPECT_NE(GetActiveWindow(), owned);
    // The other window, activated meanwhile, is raised above the hidden ones.
    SetActiveWindow(other);
    pump();
    clearLog();

    GetParam().act(owner);
    pump();
    EXPECT_FALSE(IsIconic(owner));
    EXPECT_EQ(IsZoomed(owner) != FALSE, GetParam().maximised);
    EXPECT_TRUE(IsWindowVisible(owned));
    EXPECT_TRUE(IsWindowVisible(ownedOfOwned));
    EXPECT_EQ(showMessages(owned), kOpening);
    EXPECT_EQ(showMessages(ownedOfOwned), kOpening);
    EXPECT_TRUE(above(owned, owner));
    EXPECT_TRUE(above(ownedOfOwned, owned));
    EXPECT_FALSE(IsWindowVisible(neverShown));
    EXPECT_TRUE(showMessages(neverShown).empty());
    EXPECT_TRUE(showMessages(otherOwned).empty());
    EXPECT_TRUE(showMessages(owner).empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, OwnerComesBack, ::testing::ValuesIn(kWaysBack),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnedWindowsTest, AnActiveOwnedWindowDoesNotStayActiveHidden) {
    makeOwnerAndOwned();
    ASSERT_EQ(GetActiveWindow(), owned);
    ShowWindow(owner, SW_MINIMIZE);
    pump();
    EXPECT_FALSE(IsWindowVisible(owned));
    EXPECT_NE(GetActiveWindow(), owned);
    EXPECT_NE(GetFocus(), owned);
}

// The owned window's own WM_SHOWWINDOW handling decides: one that answers without the
// default stays visible, and is not told again when the owner is back.
TEST_F(OwnedWindowsTest, AWindowThatAnswersItselfStaysShown) {
    makeOwnerAndOwned();
    messageHook() = [answering = owned](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        r = 0;
        return h == answering && msg == WM_SHOWWINDOW;
    };
    clearLog();
    minimise(owner);
    pump();
    EXPECT_EQ(showMessages(owned), kClosing);
    EXPECT_TRUE(IsWindowVisible(owned));
    clearLog();
    SendMessage(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
    pump();
    EXPECT_TRUE(showMessages(owned).empty());
    EXPECT_TRUE(IsWindowVisible(owned));
    messageHook() = nullptr;
}

// What the program does with an owned window while the owner is minimised holds: one it hides
// stays hidden, one it shows is not shown again.
TEST_F(OwnedWindowsTest, TheProgramsOwnShowingWhileMinimisedHolds) {
    makeOwnerAndOwned();
    HWND hiddenByProgram = owned;
    HWND shownByProgram = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {60, 60, 260, 210}, owner);
    pump();
    minimise(owner);
    pump();
    ShowWindow(hiddenByProgram, SW_HIDE);
    ShowWindow(shownByProgram, SW_SHOWNA);
    pump();
    EXPECT_TRUE(IsWindowVisible(shownByProgram));
    clearLog();
    SendMessage(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
    pump();
    EXPECT_FALSE(IsWindowVisible(hiddenByProgram));
    EXPECT_TRUE(showMessages(hiddenByProgram).empty());
    EXPECT_TRUE(IsWindowVisible(shownByProgram));
    EXPECT_TRUE(showMessages(shownByProgram).empty());
}

// Only minimising takes owned windows along: an owner hidden or shown leaves them alone.
TEST_F(OwnedWindowsTest, HidingOrShowingTheOwnerLeavesThemAlone) {
    makeOwnerAndOwned();
    clearLog();
    ShowWindow(owner, SW_HIDE);
    pump();
    EXPECT_TRUE(IsWindowVisible(owned));
    ShowWindow(owner, SW_SHOW);
    pump();
    EXPECT_TRUE(IsWindowVisible(owned));
    EXPECT_TRUE(showMessages(owned).empty());
}

// A minimised owner that is hidden and shown again stays minimised: its owned windows stay away
// until it is restored.
TEST_F(OwnedWindowsTest, AMinimisedOwnerShownAgainKeepsThemAway) {
    makeOwnerAndOwned();
    minimise(owner);
    ShowWindow(owner, SW_HIDE);
    ShowWindow(owner, SW_SHOW);
    pump();
    EXPECT_TRUE(IsIconic(owner));
    EXPECT_FALSE(IsWindowVisible(owned));
    ShowWindow(owner, SW_RESTORE);
    pump();
    EXPECT_TRUE(IsWindowVisible(owned));
}

} // namespace
