// The toolbar on the headless host: its place along the parent's top, the images, pressing
// and releasing with the command to the parent, and mouse messages that reach the loop.
#include "form_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using platform::HostEventType;
using platform::Scenario;

namespace {

constexpr int kToolbarId = 999;
constexpr int kButtons = 5;
// The index ties the tests together: button i shows colour i and sends command 900 + i.
const COLORREF kImageColours[kButtons] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                          RGB(255, 255, 0), RGB(255, 0, 255)};

// A strip of 24 x 24 images, each a square of its own colour on the face.
HBITMAP imageStrip() {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made compatible with the screen and not with mem: a new memory DC holds a monochrome bitmap,
    // and a strip compatible with that would lose the colours.
    HBITMAP strip = CreateCompatibleBitmap(screen, 24 * kButtons, 24);
    HGDIOBJ old = SelectObject(mem, strip);
    for (int i = 0; i < kButtons; ++i) {
        RECT all{i * 24, 0, i * 24 + 24, 24};
        FillRect(mem, &all, GetSysColorBrush(COLOR_BTNFACE));
        // FillRect leaves out the right and bottom edges, so the square covers columns and rows 4
        // to 19 of its image, with a border of 4 pixels of face colour.
        RECT inner{i * 24 + 4, 4, i * 24 + 20, 20};
        HBRUSH b = CreateSolidBrush(kImageColours[i]);
        FillRect(mem, &inner, b);
        DeleteObject(b);
    }
    // The strip is taken out of the DC before the DC is deleted, so the caller gets a bitmap that
    // is not selected anywhere.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return strip;
}

// Messages the program's loop took from the queue for the toolbar.
std::vector<UINT>& loopSaw() {
    // One list for the whole process, shared by the tests, so a test clears it just before the
    // input it wants to observe.
    static std::vector<UINT> seen;
    return seen;
}

// recordSize chooses which of two descriptions of the same five buttons goes to CreateToolbarEx:
// 12 for packed 16-bit records, otherwise the native TBBUTTON array.
std::function<int()> toolbarProgram(UINT recordSize) {
    return [recordSize]() -> int {
        WNDCLASS wc{};
        wc.lpfnWndProc = form::formProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "TestForm";
        RegisterClass(&wc);
        HWND main = CreateWindow("TestForm", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                                 300, nullptr, nullptr, nullptr, nullptr);
        std::vector<TBBUTTON> buttons(kButtons);
        std::vector<BYTE> records16(12 * kButtons);
        for (int i = 0; i < kButtons; ++i) {
            buttons[static_cast<std::size_t>(i)] = {i, 900 + i, TBSTATE_ENABLED, TBSTYLE_BUTTON,
                                                    0, 1};
            // Written byte by byte, low byte first, so the layout does not depend on the
            // compiler's padding. Button 3 has command 903, 0x387, stored as 0x87 and 0x03. Bytes
            // not set here stay zero from the vector.
            BYTE* r = records16.data() + 12 * i;
            r[0] = static_cast<BYTE>(i);
            r[2] = static_cast<BYTE>((900 + i) & 0xFF);
            r[3] = static_cast<BYTE>((900 + i) >> 8);
            r[4] = TBSTATE_ENABLED;
            r[10] = 1;
        }
        const void* records = recordSize == 12 ? static_cast<const void*>(records16.data())
                                               : static_cast<const void*>(buttons.data());
        // With no module instance the bitmap argument is a bitmap handle and not a resource
        // number, which is why the strip is cast to an integer.
        HWND bar =
            CreateToolbarEx(main, WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_TOOLTIPS, kToolbarId,
                            kButtons, nullptr, reinterpret_cast<std::uintptr_t>(imageStrip()),
                            static_cast<LPCTBBUTTON>(records), kButtons, 0, 0, 24, 24, recordSize);
        // A toolbar places itself along its parent's top in answer to WM_SIZE, whatever values
        // come with it, so zeros will do.
        SendMessage(bar, WM_SIZE, 0, 0);
        MSG msg{};
        for (;;) {
            // PeekMessage returns at once when the queue is empty, leaving msg unfilled, so the
            // loop goes round again without dispatching.
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                continue;
            }
            // Only messages taken from the queue are seen here. Those sent straight to the
            // toolbar's window procedure do not pass through this loop.
            if (msg.hwnd == bar) {
                loopSaw().push_back(msg.message);
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    };
}

HWND toolbar() {
    return GetDlgItem(form::window(), kToolbarId);
}

// The screen point of a client point of the toolbar.
POINT onBar(int x, int y) {
    return form::at(toolbar(), x, y);
}

// Gives the command identifiers recorded since the last call and empties the record. A call whose
// result is ignored just drops what came before.
std::vector<int> commands() {
    std::vector<int> ids;
    for (const auto& c : form::seen().commands) {
        ids.push_back(c.id);
    }
    form::seen().commands.clear();
    return ids;
}

// The parameter is the record size, so each of these tests runs once for each layout and expects
// the same toolbar from both.
class ToolbarScenario : public ::testing::TestWithParam<UINT> {};

TEST_P(ToolbarScenario, FitsTheTopAndShowsTheImagesInOrder) {
    Scenario s;
    ASSERT_TRUE(s.start(toolbarProgram(GetParam())));
    HWND bar = toolbar();
    ASSERT_NE(bar, nullptr);
    RECT client, r;
    GetClientRect(form::window(), &client);
    GetWindowRect(bar, &r);
    POINT origin{0, 0};
    ClientToScreen(form::window(), &origin);
    EXPECT_EQ(r.left, origin.x);
    EXPECT_EQ(r.top, origin.y);
    EXPECT_EQ(r.right - r.left, client.right);
    EXPECT_EQ(r.bottom - r.top, 31);
    EXPECT_EQ(SendMessage(bar, TB_BUTTONCOUNT, 0, 0), kButtons);
    for (int i = 0; i < kButtons; ++i) {
        // Button i spans 31 i + 2 to 31 i + 33; its image is in the middle.
        POINT p = onBar(31 * i + 2 + 15, 15);
        EXPECT_EQ(s.pixel(p.x, p.y), form::rgb(kImageColours[i])) << i;
    }
}

TEST_P(ToolbarScenario, AClickSendsTheCommandToTheParent) {
    Scenario s;
    ASSERT_TRUE(s.start(toolbarProgram(GetParam())));
    commands();
    // Button 3 spans x = 95 to 126, so x = 110 is well inside it and must give 903.
    POINT p = onBar(31 * 3 + 17, 15);
    s.click(p.x, p.y);
    EXPECT_EQ(commands(), std::vector<int>{903});
    // x = 33 is the boundary: the second button.
    POINT edge = onBar(33, 15);
    // Time moves on between the clicks so that the two are not joined into a double click.
    s.advance(1000);
    s.click(edge.x, edge.y);
    EXPECT_EQ(commands(), std::vector<int>{901});
    // A double click is a second press: the button sends its command again.
    s.advance(1000);
    loopSaw().clear();
    s.doubleClick(p.x, p.y);
    EXPECT_EQ(commands(), (std::vector<int>{903, 903}));
    // The second press comes as WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN, so a toolbar
    // that answered only the latter would send one command.
    EXPECT_NE(std::find(loopSaw().begin(), loopSaw().end(), UINT{WM_LBUTTONDBLCLK}),
              loopSaw().end());
}

TEST_P(ToolbarScenario, PressedWhileHeldAndNoCommandWhenReleasedElsewhere) {
    Scenario s;
    ASSERT_TRUE(s.start(toolbarProgram(GetParam())));
    commands();
    POINT p = onBar(31 * 1 + 17, 15);
    // The top left pixel of button 1, at x = 33. It has the highlight colour while the button is
    // up, so it shows the pressed state.
    POINT corner = onBar(31 * 1 + 2, 0);
    std::uint32_t light = form::rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(s.pixel(corner.x, corner.y), light);
    form::mouse(s, HostEventType::MouseMove, p.x, p.y);
    form::mouse(s, HostEventType::ButtonDown, p.x, p.y);
    s.runUntilIdle();
    EXPECT_NE(s.pixel(corner.x, corner.y), light);
    // The image moves down and right by one pixel while pressed: the last column and row of
    // its square (image at 3, 3 in the button, square 4 to 19 in the image) move out by one.
    POINT past = onBar(31 * 1 + 2 + 3 + 20, 3 + 20);
    // At rest the square's last column is 33 + 3 + 19 = 55. This point is at 56, so it has the
    // image's colour only when the image has moved.
    EXPECT_EQ(s.pixel(past.x, past.y), form::rgb(kImageColours[1]));
    // The bar is 31 high, so 100 pixels down is outside it. The button comes up again while the
    // mouse is still held, and the release there must send nothing.
    form::mouse(s, HostEventType::MouseMove, p.x, p.y + 100);
    s.runUntilIdle();
    EXPECT_EQ(s.pixel(corner.x, corner.y), light);
    form::mouse(s, HostEventType::ButtonUp, p.x, p.y + 100);
    s.runUntilIdle();
    EXPECT_EQ(commands(), std::vector<int>{});
}

TEST_P(ToolbarScenario, MouseMovesReachTheLoopAndNoTipsAppear) {
    Scenario s;
    ASSERT_TRUE(s.start(toolbarProgram(GetParam())));
    int tops = 0;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        ++tops;
    }
    loopSaw().clear();
    POINT p = onBar(31 * 2 + 17, 15);
    s.mouseMove(p.x, p.y);
    // Resting on the button this long gives a tip time to appear. The bar is made with
    // TBSTYLE_TOOLTIPS, so the style alone must not bring up a window.
    s.runFor(3000);
    EXPECT_NE(std::find(loopSaw().begin(), loopSaw().end(), WM_MOUSEMOVE), loopSaw().end());
    int after = 0;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        ++after;
    }
    EXPECT_EQ(after, tops); // without strings there is no tip window
}

INSTANTIATE_TEST_SUITE_P(Records, ToolbarScenario, ::testing::Values(sizeof(TBBUTTON), 12u),
                         [](const auto& info) {
                             return info.param == 12u ? std::string("Packed16")
                                                      : std::string("Native");
                         });

TEST(ToolbarErrors, BadArgumentsMakeNoToolbar) {
    Scenario s;
    // This program has no message loop and ends by itself. Its result is 1 only if all three calls
    // give no toolbar; && keeps an earlier failure.
    ASSERT_TRUE(s.start(std::function<int()>([]() -> int {
        TBBUTTON b{0, 900, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0};
        bool ok = CreateToolbarEx(nullptr, WS_CHILD, 1, 1, nullptr, 0, &b, 1, 0, 0, 24, 24,
                                  sizeof b) == nullptr;
        HWND main = CreateWindow("Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                 nullptr);
        // A real parent from here on, so that only the argument under test is wrong: first a
        // record size of 7, which fits neither layout, then three buttons without any records.
        ok = ok &&
             CreateToolbarEx(main, WS_CHILD, 1, 1, nullptr, 0, &b, 1, 0, 0, 24, 24, 7) == nullptr;
        ok = ok && CreateToolbarEx(main, WS_CHILD, 1, 1, nullptr, 0, nullptr, 3, 0, 0, 24, 24,
                                   sizeof b) == nullptr;
        return ok ? 1 : 0;
    })));
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), 1);
}

} // namespace
