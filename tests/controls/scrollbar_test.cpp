// Window scroll bars: the WM_VSCROLL codes and positions that clicks on the arrows and the page
// areas and drags of the thumb give, auto-repeat while held, and the scroll-bar control.
#include "user_fixture.h"

using namespace usertest;

namespace {

struct Scroll {
    int code;
    int pos;
};

class ScrollBarTest : public UserTest {
  protected:
    HWND w = nullptr;
    void SetUp() override {
        UserTest::SetUp();
        // No frame: the bar is the 16 pixels at x 184..200, arrows 0..16 and 284..300.
        w = make(WS_POPUP | WS_VISIBLE | WS_VSCROLL, {0, 0, 200, 300});
        SetScrollRange(w, SB_VERT, 0, 100, TRUE);
        SetScrollPos(w, SB_VERT, 50, TRUE); // thumb at y 142..158
        pump();
        clearLog();
    }
    std::vector<Scroll> scrolls(HWND to, UINT msg = WM_VSCROLL) {
        std::vector<Scroll> out;
        for (const Logged& l : messagesOf(to, msg))
            out.push_back(
                {GET_WM_VSCROLL_CODE(l.wParam, l.lParam), GET_WM_VSCROLL_POS(l.wParam, l.lParam)});
        return out;
    }
    std::vector<int> codes(HWND to) {
        std::vector<int> out;
        for (const Scroll& s : scrolls(to))
            out.push_back(s.code);
        return out;
    }
};

struct ClickCase {
    int y;
    int code;
    const char* name;
};

class ScrollClick : public ScrollBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollClick, ClickGivesItsCodeThenEndScroll) {
    click(192, GetParam().y);
    pump();
    EXPECT_EQ(codes(w), (std::vector<int>{GetParam().code, SB_ENDSCROLL}));
}

INSTANTIATE_TEST_SUITE_P(Parts, ScrollClick,
                         ::testing::Values(ClickCase{8, SB_LINEUP, "SB_LINEUP"},
                                           ClickCase{292, SB_LINEDOWN, "SB_LINEDOWN"},
                                           ClickCase{60, SB_PAGEUP, "SB_PAGEUP"},
                                           ClickCase{250, SB_PAGEDOWN, "SB_PAGEDOWN"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ScrollBarTest, CodesHaveTheWindowsNumbers) {
    EXPECT_EQ(SB_LINEUP, 0);
    EXPECT_EQ(SB_LINEDOWN, 1);
    EXPECT_EQ(SB_PAGEUP, 2);
    EXPECT_EQ(SB_PAGEDOWN, 3);
    EXPECT_EQ(SB_THUMBPOSITION, 4);
    EXPECT_EQ(SB_THUMBTRACK, 5);
    EXPECT_EQ(SB_ENDSCROLL, 8);
}

TEST_F(ScrollBarTest, ThumbDragTracksThenPositions) {
    buttonDown(192, 150);
    mouseMove(192, 150 + 63);  // thumb top 205: 189 of 252 pixels, position 75
    mouseMove(192, 150 + 252); // past the end: the last position
    mouseMove(192, 150 + 63);
    buttonUp(192, 150 + 63);
    pump();
    auto s = scrolls(w);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].code, SB_THUMBTRACK);
    EXPECT_EQ(s[0].pos, 75);
    EXPECT_EQ(s[1].code, SB_THUMBTRACK);
    EXPECT_EQ(s[1].pos, 100);
    EXPECT_EQ(s[2].code, SB_THUMBTRACK);
    EXPECT_EQ(s[2].pos, 75);
    EXPECT_EQ(s[3].code, SB_THUMBPOSITION);
    EXPECT_EQ(s[3].pos, 75);
    EXPECT_EQ(s[4].code, SB_ENDSCROLL);
    // The bar waits for the program to move it.
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 50);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsOnTheTick) {
    std::uint64_t start = host->clock;
    host->advanceOnWait = true;
    host->onWait = [&](FakeHost& h) {
        if (h.clock >= start + 600 && GetAsyncKeyState(VK_LBUTTON) < 0)
            buttonUp(192, 292);
    };
    buttonDown(192, 292);
    pump();
    auto c = codes(w);
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(c.back(), SB_ENDSCROLL);
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        EXPECT_EQ(c[i], SB_LINEDOWN);
    // The first at once, then after the delay one per 55 ms tick until the release at 600.
    EXPECT_LE(c.size(), 8u);
}

TEST_F(ScrollBarTest, EmptyRangeTakesTheBarAway) {
    RECT c;
    GetClientRect(w, &c);
    EXPECT_EQ(c.right, 184);
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    GetClientRect(w, &c);
    EXPECT_EQ(c.right, 200);
    SetScrollRange(w, SB_VERT, 1, 10, TRUE);
    GetClientRect(w, &c);
    EXPECT_EQ(c.right, 184);
    int lo = 0;
    int hi = 0;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 10);
}

TEST_F(ScrollBarTest, PositionIsClampedToTheRange) {
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 500, TRUE), 50);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 100);
    SetScrollPos(w, SB_VERT, -3, TRUE);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
}

// A vertical scroll bar control of range 0 to 10 at (10, 10) in the parent.
HWND barControl(HWND parent) {
    HWND bar = CreateWindow("scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 16, 200,
                            parent, reinterpret_cast<HMENU>(std::uintptr_t{9}), nullptr, nullptr);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    return bar;
}

TEST_F(ScrollBarTest, ScrollBarControlTellsItsParent) {
    HWND parent = make(WS_POPUP | WS_VISIBLE, {300, 0, 500, 300});
    HWND bar = barControl(parent);
    ASSERT_NE(bar, nullptr);
    pump();
    clearLog();
    click(300 + 18, 10 + 4); // its up arrow
    pump();
    auto s = messagesOf(parent, WM_VSCROLL);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].wParam, static_cast<WPARAM>(SB_LINEUP));
    EXPECT_EQ(GET_WM_VSCROLL_HWND(s[0].wParam, s[0].lParam), bar);
}

// Both arrows off disables a scroll bar control as a window: a click tells nothing.
TEST_F(ScrollBarTest, ControlWithBothArrowsOffIsDisabled) {
    HWND parent = make(WS_POPUP | WS_VISIBLE, {300, 0, 500, 300});
    HWND bar = barControl(parent);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_BOTH));
    EXPECT_FALSE(IsWindowEnabled(bar));
    pump();
    clearLog();
    click(300 + 18, 10 + 4);
    pump();
    EXPECT_TRUE(messagesOf(parent, WM_VSCROLL).empty());
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH));
    EXPECT_TRUE(IsWindowEnabled(bar));
}

} // namespace
