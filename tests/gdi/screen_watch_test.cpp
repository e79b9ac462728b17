// Watches on areas of the screen: told whether anything was drawn into them since.
#include "screen_fixture.h"

#include "platform/screen_watch.h"

namespace {

using ScreenWatchTest = ScreenTest;

// FillRect leaves out the right and bottom edges, so RECT{0, 0, 50, 160} ends at column 49 and can
// stop exactly beside an area that starts at 50.
void fill(HDC dc, RECT r) {
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST_F(ScreenWatchTest, DrawingBesideTheAreaLeavesItUntouchedAndOnePixelInsideTouchesIt) {
    const platform::ScreenWatch w = platform::watchScreen(RECT{50, 40, 100, 80});
    EXPECT_TRUE(platform::screenUntouched(w));
    fill(dc, RECT{0, 0, 50, 160});   // up to its left edge
    fill(dc, RECT{100, 0, 240, 40}); // right of it and above
    fill(dc, RECT{50, 80, 100, 90}); // just below
    EXPECT_TRUE(platform::screenUntouched(w));
    // The area covers columns 50 to 99 and rows 40 to 79, so (99, 79) is the one pixel this fill
    // shares with it.
    fill(dc, RECT{99, 79, 120, 100}); // its last pixel
    EXPECT_FALSE(platform::screenUntouched(w));
    fill(dc, RECT{0, 0, 10, 10});
    EXPECT_FALSE(platform::screenUntouched(w)) << "touched stays touched";
}

TEST_F(ScreenWatchTest, TextAndCopiesTouchTheAreaTheyReach) {
    const platform::ScreenWatch w = platform::watchScreen(RECT{20, 20, 60, 40});
    TextOut(dc, 100, 100, "Far", 3);
    // The copy lands on 150..170 by 10..30, clear of the area, and its source 0..20 by 0..20 meets
    // the area only at a corner.
    BitBlt(dc, 150, 10, 20, 20, dc, 0, 0, SRCCOPY);
    EXPECT_TRUE(platform::screenUntouched(w));
    TextOut(dc, 30, 25, "In", 2);
    EXPECT_FALSE(platform::screenUntouched(w));
    // A touched watch never recovers, so the copy needs a fresh one.
    const platform::ScreenWatch copied = platform::watchScreen(RECT{20, 20, 60, 40});
    BitBlt(dc, 55, 35, 20, 20, dc, 150, 10, SRCCOPY);
    EXPECT_FALSE(platform::screenUntouched(copied));
}

TEST_F(ScreenWatchTest, ANewScreenTouchesEveryWatchAndOnlyTheLatestFewAreKept) {
    EXPECT_FALSE(platform::screenUntouched(0));
    const platform::ScreenWatch first = platform::watchScreen(RECT{0, 0, 10, 10});
    platform::ScreenWatch last = first;
    for (int i = 0; i < 3; ++i)
        last = platform::watchScreen(RECT{0, 0, 10, 10});
    EXPECT_TRUE(platform::screenUntouched(first));
    EXPECT_TRUE(platform::screenUntouched(last));
    // The first watch and the three from the loop are all kept; this fifth one pushes the first
    // out. A forgotten watch reads as touched although nothing was drawn, so a caller may redraw
    // needlessly but never misses a change.
    const platform::ScreenWatch fifth = platform::watchScreen(RECT{0, 0, 10, 10});
    EXPECT_FALSE(platform::screenUntouched(first)) << "no longer kept";
    EXPECT_TRUE(platform::screenUntouched(fifth));
    platform::screen().create(W, H);
    EXPECT_FALSE(platform::screenUntouched(fifth));
}

} // namespace
