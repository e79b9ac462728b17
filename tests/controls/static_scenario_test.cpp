// "Static" on the headless host: the grey-text colour of disabled labels and the colours a
// parent gives through WM_CTLCOLOR, as pixels on the screen.
#include "form_program.h"

#include <gtest/gtest.h>

using platform::Scenario;

namespace {

constexpr int kLabel = 1000;
constexpr int kDisabled = 1001;

// Returns void because a fatal ASSERT needs it. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void startLabels(Scenario& s) {
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        form::control(f, "Static", "Enabled text", SS_LEFT, 10, 10, 150, 16, kLabel);
        HWND d = form::control(f, "Static", "Disabled text", SS_LEFT, 10, 40, 150, 16, kDisabled);
        EnableWindow(d, FALSE);
    })));
}

void setGrayText(COLORREF c) {
    int index = COLOR_GRAYTEXT;
    SetSysColors(1, &index, &c);
}

TEST(StaticScenario, DisabledLabelsFollowTheGreyTextColour) {
    Scenario s;
    startLabels(s);
    HWND disabled = form::item(kDisabled);
    HWND enabled = form::item(kLabel);
    // form::rgb turns a COLORREF into the order of the screen's pixels: RGB(0, 0, 255) is 0xFF0000
    // as a COLORREF but 0x0000FF as a pixel.
    std::uint32_t grey = form::rgb(GetSysColor(COLOR_GRAYTEXT));
    EXPECT_GT(form::countColor(s, disabled, grey), 20);

    // Each colour must show in the disabled label and nowhere in the enabled one. White comes
    // last, so that its absence can be checked once the label is enabled again.
    for (COLORREF c : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)}) {
        setGrayText(c);
        s.runUntilIdle();
        EXPECT_GT(form::countColor(s, disabled, form::rgb(c)), 20) << std::hex << c;
        EXPECT_EQ(form::countColor(s, enabled, form::rgb(c)), 0) << std::hex << c;
    }
    // Enabled again, it is drawn in the window text colour.
    EnableWindow(disabled, TRUE);
    s.runUntilIdle();
    EXPECT_EQ(form::countColor(s, disabled, 0xFFFFFF), 0);
    EXPECT_GT(form::countColor(s, disabled, form::rgb(GetSysColor(COLOR_WINDOWTEXT))), 20);
}

TEST(StaticScenario, ParentColoursAreUsed) {
    HBRUSH green = nullptr;
    std::vector<std::pair<HWND, WORD>> asked;
    // Set before the program starts, so that the first painting already asks it. The locals it
    // captures by reference are declared before the Scenario and so are destroyed after it.
    form::seen().answer = [&](HWND, UINT msg, WPARAM wParam,
                              LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_CTLCOLOR) {
            return std::nullopt;
        }
        HWND control = GET_WM_CTLCOLOR_HWND(wParam, lParam);
        // This form of the message packs two values into lParam: the control's window, and in the
        // high word the kind of control.
        asked.emplace_back(control, HIWORD(lParam));
        // The question is recorded first, then left unanswered for the other label, which is how
        // the test gets one label with given colours and one with the system's.
        if (GetDlgCtrlID(control) != kLabel) {
            return std::nullopt;
        }
        auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkColor(dc, RGB(0, 128, 0));
        // Made on the first request and handed back on later ones, since the message can come
        // again with each painting.
        if (green == nullptr) {
            green = CreateSolidBrush(RGB(0, 128, 0));
        }
        return reinterpret_cast<LRESULT>(green);
    };
    Scenario s;
    startLabels(s);
    HWND label = form::item(kLabel);
    ASSERT_FALSE(asked.empty());
    bool staticType = false;
    for (auto [control, type] : asked) {
        // The comparison and the && are evaluated before |=, so one matching entry is enough to
        // set the flag, and later entries cannot clear it.
        staticType |= control == label && type == CTLCOLOR_STATIC;
    }
    EXPECT_TRUE(staticType);
    RECT r;
    GetWindowRect(label, &r);
    // The right and bottom of a window rectangle lie just outside it, so minus 2 is one pixel in
    // from the last column and row, where the short text does not reach.
    EXPECT_EQ(s.pixel(r.right - 2, r.bottom - 2), 0x008000u); // the brush past the text
    EXPECT_GT(form::countColor(s, label, 0x0000FFu), 20);     // the text colour
    // The other label keeps the system colours.
    HWND other = form::item(kDisabled);
    GetWindowRect(other, &r);
    EXPECT_EQ(s.pixel(r.right - 2, r.bottom - 2), form::rgb(GetSysColor(COLOR_BTNFACE)));
}

TEST(StaticScenario, AlignmentPlacesTheText) {
    Scenario s;
    ASSERT_TRUE(s.start(form::program([](HWND f) {
        form::control(f, "Static", "ab", SS_LEFT, 10, 10, 200, 16, 1);
        form::control(f, "Static", "ab", SS_CENTER, 10, 30, 200, 16, 2);
        form::control(f, "Static", "ab", SS_RIGHT, 10, 50, 200, 16, 3);
    })));
    std::uint32_t ink = form::rgb(GetSysColor(COLOR_WINDOWTEXT));
    auto inkSpan = [&](int id) {
        RECT r;
        GetWindowRect(form::item(id), &r);
        // Starts with an empty span, the full width and -1, so a label without ink gives {200, -1}
        // and fails the left-edge check instead of passing unnoticed.
        int first = r.right - r.left, last = -1;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (s.pixel(x, y) == ink) {
                    first = std::min(first, x - r.left);
                    last = std::max(last, x - r.left);
                }
            }
        }
        return std::pair{first, last};
    };
    auto [l0, l1] = inkSpan(1);
    auto [c0, c1] = inkSpan(2);
    auto [r0, r1] = inkSpan(3);
    EXPECT_LT(l0, 4);
    // The labels are 200 wide: centred text has its middle near column 100, and right-aligned text
    // ends near column 199. The equal widths below show that the same text was only moved.
    EXPECT_NEAR((c0 + c1) / 2, 100, 3);
    EXPECT_GT(r1, 195);
    EXPECT_EQ(l1 - l0, c1 - c0);
    EXPECT_EQ(c1 - c0, r1 - r0);
}

} // namespace
