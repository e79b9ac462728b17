// "BorBtn" on the headless host: the picture that follows the identifier at any size, the
// pressed look, the focus rectangle, and clicks as of any push button.
#include "form_program.h"

#include <gtest/gtest.h>

using platform::Scenario;

namespace {

struct PictureCase {
    int id;
    std::uint32_t ink;  // a colour the picture must show
    std::uint32_t not_; // one it must not
};

constexpr std::uint32_t kGreen = 0x008000, kRed = 0xFF0000;

const PictureCase kPictures[] = {
    {IDOK, kGreen, kRed},  {IDCANCEL, kRed, kGreen}, {IDABORT, kRed, kGreen},
    {IDYES, kGreen, kRed}, {IDNO, kRed, kGreen},
};

const SIZE kSizes[] = {{64, 40}, {64, 49}, {32, 24}, {20, 16}, {120, 90}};

TEST(BorBtnScenario, PictureFollowsTheIdentifierAtAnySize) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program(
        [](HWND f) {
            int y = 5;
            for (SIZE size : kSizes) {
                int x = 5;
                for (const PictureCase& c : kPictures) {
                    form::control(f, "BorBtn", "", BS_PUSHBUTTON, x, y, size.cx, size.cy, c.id);
                    x += size.cx + 4;
                }
                y += size.cy + 4;
            }
        },
        800, 400)));
    // The buttons in the order they were made.
    HWND b = GetWindow(form::window(), GW_CHILD);
    for (SIZE size : kSizes) {
        for (const PictureCase& c : kPictures) {
            ASSERT_NE(b, nullptr);
            ASSERT_EQ(GetDlgCtrlID(b), c.id);
            SCOPED_TRACE(testing::Message()
                         << "id " << c.id << " at " << size.cx << "x" << size.cy);
            // Pictures grow with the button in whole steps and shrink below their own size.
            int side = std::min(size.cx, size.cy) - 8;
            int expected = side >= 32 ? side / 32 * 32 : side;
            EXPECT_GT(form::countColor(s, b, c.ink), expected * expected / 40);
            EXPECT_EQ(form::countColor(s, b, c.not_), 0);
            b = GetWindow(b, GW_HWNDNEXT);
        }
    }
}

TEST(BorBtnScenario, PictureIsCentredAndGreyWhenDisabled) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        form::control(f, "BorBtn", "", BS_PUSHBUTTON, 10, 10, 64, 40, IDOK);
        EnableWindow(form::control(f, "BorBtn", "", BS_PUSHBUTTON, 100, 10, 64, 40, IDCANCEL),
                     FALSE);
    })));
    HWND ok = form::item(IDOK);
    RECT r;
    GetWindowRect(ok, &r);
    int left = r.right, right = r.left;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (s.pixel(x, y) == kGreen) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_NEAR((left + right) / 2, (r.left + r.right) / 2, 3);
    HWND cancel = form::item(IDCANCEL);
    EXPECT_EQ(form::countColor(s, cancel, kRed), 0);
    EXPECT_GT(form::countColor(s, cancel, form::rgb(GetSysColor(COLOR_BTNSHADOW))), 40);
}

TEST(BorBtnScenario, PressedLookFocusRectangleAndClick) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        form::control(f, "BorBtn", "", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 64, 40, IDOK);
        form::control(f, "BorBtn", "", BS_PUSHBUTTON | WS_TABSTOP, 100, 10, 64, 40, IDCANCEL);
    })));
    HWND ok = form::item(IDOK);
    HWND cancel = form::item(IDCANCEL);
    RECT r;
    GetWindowRect(cancel, &r);
    auto ring = [&](int inset) {
        int dots = 0;
        for (int x = r.left + inset; x < r.right - inset; ++x) {
            dots += s.pixel(x, r.top + inset) != form::rgb(GetSysColor(COLOR_BTNFACE));
        }
        return dots;
    };
    int before = ring(3);
    SetFocus(cancel);
    s.runUntilIdle();
    EXPECT_GT(ring(3), before + 10); // the dotted focus rectangle
    std::uint32_t light = form::rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.pixel(r.left, r.top), light);
    SendMessage(cancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_NE(s.pixel(r.left, r.top), light); // pressed at once
    SendMessage(cancel, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    s.runUntilIdle();
    EXPECT_EQ(s.pixel(r.left, r.top), light);
    ASSERT_FALSE(form::seen().commands.empty());
    EXPECT_EQ(form::seen().commands.back().id, IDCANCEL);
    EXPECT_EQ(form::seen().commands.back().code, BN_CLICKED);
    // Enter goes to the focused one, Esc to Cancel, as with any push buttons.
    SetFocus(ok);
    s.key(VK_RETURN);
    EXPECT_EQ(form::seen().commands.back().id, IDOK);
}

} // namespace
