// The mouse cursor follows the frame (sizing arrows on the border) and the caret blinks on
// the tick clock.
#include "user_fixture.h"

#include "platform/screen.h"
#include "win/resources.h"

using namespace usertest;

namespace {

class CursorCaretTest : public UserTest {
  protected:
    std::uint32_t pixel(int x, int y) { return platform::screen().surface.at(x, y); }
    void idle() {
        MSG m;
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    }
};

TEST_F(CursorCaretTest, BorderShowsTheSizingCursor) {
    make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    pump();
    mouseMove(100 + 298, 200);
    pump();
    EXPECT_EQ(host->cursor, platform::CursorShape::SizeWE);
    mouseMove(250, 100 + 1);
    pump();
    EXPECT_EQ(host->cursor, platform::CursorShape::SizeNS);
    mouseMove(250, 112);
    pump();
    EXPECT_EQ(host->cursor, platform::CursorShape::Arrow);
}

TEST_F(CursorCaretTest, SetCursorAndShowCursor) {
    HCURSOR beam = LoadCursor(nullptr, IDC_IBEAM);
    HCURSOR before = GetCursor();
    EXPECT_EQ(SetCursor(beam), before);
    EXPECT_EQ(host->cursor, platform::CursorShape::IBeam);
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(host->cursorVisible);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(host->cursorVisible);
}

TEST_F(CursorCaretTest, CaretBlinksEvery530Milliseconds) {
    HWND w = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
    SetCaretPos(20, 30);
    EXPECT_EQ(pixel(20, 30), 0xFFFFFFu); // created hidden
    ShowCaret(w);
    EXPECT_EQ(pixel(20, 30), 0x000000u);
    EXPECT_EQ(pixel(22, 30), 0xFFFFFFu);
    host->clock += 529;
    idle();
    EXPECT_EQ(pixel(20, 30), 0x000000u);
    host->clock += 1;
    idle();
    EXPECT_EQ(pixel(20, 30), 0xFFFFFFu);
    host->clock += 530;
    idle();
    EXPECT_EQ(pixel(21, 39), 0x000000u);
    POINT p;
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 30);
    HideCaret(w);
    EXPECT_EQ(pixel(20, 30), 0xFFFFFFu);
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(GetCaretPos(&p));
}

TEST_F(CursorCaretTest, PaintingDoesNotLeaveHalfACaret) {
    HWND w = make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    pump();
    CreateCaret(w, nullptr, 2, 10);
    SetCaretPos(20, 30);
    ShowCaret(w);
    InvalidateRect(w, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixel(20, 30), 0x000000u); // drawn again after the paint
    HideCaret(w);
    EXPECT_EQ(pixel(20, 30), 0xFFFFFFu);
}

} // namespace
