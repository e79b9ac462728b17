// CS_SAVEBITS windows (menus, message boxes) put back what they covered when they go, so a
// program that draws outside WM_PAINT keeps its picture; anything that changed below them
// meanwhile is repainted as usual.
#include "user_fixture.h"

#include "platform/screen.h"
#include "win/gdi.h"

#include <algorithm>

using namespace usertest;

namespace {

constexpr const char* savingClass = "Saving";

// Each test starts with a red picture in the lower window that no paint handler could draw again.
// The paint count then tells whether the covered part was put back or repainted.
class SaveBitsTest : public UserTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, since registering a class and creating windows need
        // the platform started.
        UserTest::SetUp();
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = recordingProc;
        // Black differs from the red picture, so a pixel shows whether the saving window or the
        // picture is on the screen.
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = savingClass;
        ASSERT_NE(RegisterClass(&wc), 0);
        // Paints are counted but draw nothing, so only put-back pixels show the picture.
        messageHook() = [this](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
            // Paints of the saving window go to DefWindowProc and are not counted.
            if (msg != WM_PAINT || h == saver)
                return false;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            EndPaint(h, &ps);
            ++paints;
            r = 0;
            return true;
        };
        below = make(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
        pump();
        // Has to follow pump, because the window's first erase would otherwise wipe out the
        // picture. The count is reset afterwards to drop that first paint.
        fillRed(below); // drawn outside WM_PAINT, as a program's status lines are
        paints = 0;
    }

    HWND showSaver() {
        // The handle is stored before pump runs, so the hook can already recognise the window when
        // its WM_PAINT is dispatched.
        saver = CreateWindowEx(WS_EX_TOPMOST, savingClass, "", WS_POPUP | WS_VISIBLE, 50, 50, 100,
                               100, below, nullptr, nullptr, nullptr);
        pump();
        return saver;
    }
    static void fillRed(HWND w) {
        HDC dc = GetDC(w);
        RECT all{0, 0, 300, 300};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, red);
        DeleteObject(red);
        ReleaseDC(w, dc);
    }
    static std::uint32_t pixel(int x, int y) { return platform::screen().surface.at(x, y); }

    HWND below = nullptr;
    HWND saver = nullptr;
    int paints = 0;
};

TEST_F(SaveBitsTest, GoingPutsBackWhatItCoveredWithoutARepaint) {
    struct Case {
        const char* how;
        void (*end)(HWND);
    };
    const Case cases[] = {{"destroyed", [](HWND w) { DestroyWindow(w); }},
                          {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        showSaver();
        EXPECT_EQ(pixel(100, 100), 0x000000u);
        c.end(saver);
        pump();
        EXPECT_EQ(paints, 0);
        EXPECT_EQ(pixel(100, 100), 0xFF0000u);
        EXPECT_EQ(pixel(50, 50), 0xFF0000u);
        // The window covered 100 pixels from 50, so 149 is the last row and column. With (50, 50)
        // this checks two opposite corners of what was put back.
        EXPECT_EQ(pixel(149, 149), 0xFF0000u);
        // A hidden window still exists, so it is removed before the test ends.
        DestroyWindow(saver);
    }
}

TEST_F(SaveBitsTest, PaintingBelowMeanwhileRepaintsInstead) {
    showSaver();
    InvalidateRect(below, nullptr, TRUE);
    pump();
    // The lower window has now painted under the saving one, so the saved pixels are out of date.
    // The count is reset so that it shows just the repaint caused by the destruction.
    paints = 0;
    DestroyWindow(saver);
    pump();
    EXPECT_EQ(paints, 1);
}

TEST_F(SaveBitsTest, DrawingBelowMeanwhileRepaintsInstead) {
    showSaver();
    // Draws outside WM_PAINT and adds nothing to the count, yet it still makes the saved pixels
    // stale.
    fillRed(below);
    DestroyWindow(saver);
    pump();
    EXPECT_EQ(paints, 1);
}

TEST_F(SaveBitsTest, MovedWindowRepaintsWhatItUncovers) {
    showSaver();
    MoveWindow(saver, 200, 200, 100, 100, TRUE);
    pump();
    // The move itself uncovers the old place at (50, 50) and may cause a paint. Resetting here
    // leaves the paint for the second place, (200, 200) to (300, 300), which is still inside the
    // lower window.
    paints = 0;
    DestroyWindow(saver);
    pump();
    EXPECT_EQ(paints, 1);
}

} // namespace
