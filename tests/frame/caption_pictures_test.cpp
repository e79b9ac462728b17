// The caption's boxes and small icon, copied from pictures kept off the screen, look exactly as
// drawing them directly there does: in every look of a box, after the colours change, and for
// each icon.
#include "user_fixture.h"

#include "frame/nonclient.h"
#include "platform/gdiobj.h"
#include "platform/screen.h"
#include "win/gdi.h"
#include "win/menu.h"
#include "win/resources.h"
#include "wm.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace usertest;

namespace {

using Pixels = std::vector<std::uint32_t>;

// The screen's pixels of a box given in the window's coordinates.
Pixels onScreen(HWND hwnd, const RECT& box) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const platform::Surface& s = platform::screen().surface;
    Pixels out;
    for (int y = r.top + box.top; y < r.top + box.bottom; ++y)
        for (int x = r.left + box.left; x < r.left + box.right; ++x)
            out.push_back(s.at(x, y));
    return out;
}

// What `paint` draws into a bitmap of the box's size.
template <typename Paint> Pixels offScreen(const RECT& box, Paint paint) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(mem, bitmap);
    paint(mem, RECT{0, 0, width, height});
    const platform::Surface* s = platform::bitmapSurface(bitmap);
    Pixels out;
    for (int y = 0; s && y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(s->at(x, y));
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

// A caption box drawn directly, as DrawFrameControl draws it.
Pixels boxDrawnDirectly(const RECT& box, UINT look) {
    return offScreen(box, [&](HDC dc, RECT r) { DrawFrameControl(dc, &r, DFC_CAPTION, look); });
}

// The icon at its size on the caption colour, stretched over the box.
Pixels iconDrawnDirectly(const RECT& box, HICON icon, COLORREF back) {
    return offScreen(box, [&](HDC dc, RECT r) {
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 32);
        HGDIOBJ old = SelectObject(mem, bitmap);
        HBRUSH brush = CreateSolidBrush(back);
        RECT all{0, 0, 32, 32};
        FillRect(mem, &all, brush);
        DeleteObject(brush);
        DrawIcon(mem, 0, 0, icon);
        StretchBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, 32, 32, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bitmap);
        DeleteDC(mem);
    });
}

// A 32 x 32 icon: a square of `ink` on a transparent ground, its corner at (at, at).
HICON squareIcon(int at, std::uint8_t ink) {
    std::vector<BYTE> mask(4 * 32, 0xFF);
    std::vector<BYTE> colour(32 * 32 * 4, 0);
    for (int y = at; y < at + 12; ++y)
        for (int x = at; x < at + 12; ++x) {
            mask[static_cast<std::size_t>(y * 4 + x / 8)] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
            colour[static_cast<std::size_t>((y * 32 + x) * 4)] = ink;
            colour[static_cast<std::size_t>((y * 32 + x) * 4 + 1)] = 0xFF;
        }
    return CreateIcon(nullptr, 32, 32, 1, 32, mask.data(), colour.data());
}

HWND captioned(const char* className, HICON icon, UINT classStyle, DWORD style, RECT r) {
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = DefWindowProc;
    wc.hIcon = icon;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = className;
    RegisterClass(&wc);
    return CreateWindow(className, "Captioned", style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

platform::wm::NcLayout layoutOf(HWND hwnd) {
    return platform::wm::ncLayout(platform::wm::find(hwnd));
}

class CaptionPicturesTest : public UserTest {
  protected:
    // Each box and the icon of the caption as drawing them directly would show them.
    void expectDrawnDirectly(HWND hwnd, UINT minLook, UINT maxLook, UINT closeLook,
                             COLORREF caption) {
        const platform::wm::NcLayout l = layoutOf(hwnd);
        EXPECT_EQ(onScreen(hwnd, l.minBox), boxDrawnDirectly(l.minBox, minLook)) << "minimise";
        EXPECT_EQ(onScreen(hwnd, l.maxBox), boxDrawnDirectly(l.maxBox, maxLook)) << "maximise";
        EXPECT_EQ(onScreen(hwnd, l.closeBox), boxDrawnDirectly(l.closeBox, closeLook)) << "close";
        HICON icon = GetClassIcon(hwnd);
        EXPECT_EQ(onScreen(hwnd, l.sysBox), iconDrawnDirectly(l.sysBox, icon, caption)) << "icon";
    }
    static HICON GetClassIcon(HWND hwnd) {
        HICON icon = reinterpret_cast<HICON>(GetClassLong(hwnd, GCL_HICON));
        return icon ? icon : LoadIcon(nullptr, IDI_APPLICATION);
    }
};

struct LookCase {
    const char* name;
    DWORD style;
    UINT classStyle;
    platform::wm::PressedBox pressed;
    bool inactive;
    UINT minLook, maxLook, closeLook;
};

class CaptionLooks : public CaptionPicturesTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CaptionLooks, BoxesAndIconLookAsDrawnDirectly) {
    const LookCase& c = GetParam();
    const std::string name = std::string("Looks") + c.name;
    HWND w = captioned(name.c_str(), nullptr, c.classStyle, c.style, {100, 100, 400, 300});
    ShowWindow(w, (c.style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
    pump();
    if (c.inactive) {
        make(WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 400, 50, 450});
        pump();
        ASSERT_NE(GetActiveWindow(), w);
    }
    platform::wm::find(w)->pressed = c.pressed;
    // Twice: the first draw paints the pictures, the second copies the pictures kept.
    for (int pass = 0; pass < 2; ++pass) {
        SendMessage(w, WM_NCPAINT, 1, 0);
        SCOPED_TRACE(pass);
        expectDrawnDirectly(w, c.minLook, c.maxLook, c.closeLook,
                            GetSysColor(c.inactive ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION));
    }
    platform::wm::find(w)->pressed = platform::wm::PressedBox::None;
    DestroyWindow(w);
}

using platform::wm::PressedBox;
constexpr DWORD normal = WS_OVERLAPPEDWINDOW;

INSTANTIATE_TEST_SUITE_P(
    Looks, CaptionLooks,
    ::testing::Values(LookCase{"Active", normal, 0, PressedBox::None, false, DFCS_CAPTIONMIN,
                               DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE},
                      LookCase{"Inactive", normal, 0, PressedBox::None, true, DFCS_CAPTIONMIN,
                               DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE},
                      LookCase{"PressedClose", normal, 0, PressedBox::Close, false, DFCS_CAPTIONMIN,
                               DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE | DFCS_PUSHED},
                      LookCase{"PressedMinimise", normal, 0, PressedBox::Minimize, true,
                               DFCS_CAPTIONMIN | DFCS_PUSHED, DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE},
                      LookCase{"PressedRestoreOfMaximised", normal | WS_MAXIMIZE, 0,
                               PressedBox::Maximize, false, DFCS_CAPTIONMIN,
                               DFCS_CAPTIONRESTORE | DFCS_PUSHED, DFCS_CAPTIONCLOSE},
                      LookCase{"DisabledMaximise", normal & ~WS_MAXIMIZEBOX, 0, PressedBox::None,
                               false, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX | DFCS_INACTIVE,
                               DFCS_CAPTIONCLOSE},
                      LookCase{"DisabledMinimiseAndClose", normal & ~WS_MINIMIZEBOX, CS_NOCLOSE,
                               PressedBox::None, true, DFCS_CAPTIONMIN | DFCS_INACTIVE,
                               DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE | DFCS_INACTIVE},
                      LookCase{"Minimised", normal | WS_MINIMIZE, 0, PressedBox::None, true,
                               DFCS_CAPTIONRESTORE, DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE}),
    [](const ::testing::TestParamInfo<LookCase>& i) { return std::string(i.param.name); });

// New colours give new pictures: the boxes and the icon follow them at once.
TEST_F(CaptionPicturesTest, ASystemColourChangeRepaintsThePictures) {
    HWND w = captioned("Colours", nullptr, 0, normal | WS_VISIBLE, {100, 100, 400, 300});
    pump();
    const platform::wm::NcLayout l = layoutOf(w);
    const Pixels before = onScreen(w, l.closeBox);
    const int indexes[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_BTNHIGHLIGHT, COLOR_ACTIVECAPTION};
    COLORREF old[4];
    for (int i = 0; i < 4; ++i)
        old[i] = GetSysColor(indexes[i]);
    const COLORREF changed[] = {RGB(10, 200, 30), RGB(200, 0, 0), RGB(250, 250, 0),
                                RGB(128, 0, 64)};
    SetSysColors(4, indexes, changed);
    pump();
    EXPECT_NE(onScreen(w, l.closeBox), before);
    expectDrawnDirectly(w, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE, changed[3]);
    SetSysColors(4, indexes, old);
    pump();
    EXPECT_EQ(onScreen(w, l.closeBox), before);
    expectDrawnDirectly(w, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONCLOSE, old[3]);
    DestroyWindow(w);
}

// Each window shows its own class icon; an icon freed under its class takes its picture along,
// so the caption shows what drawing it directly shows: the caption colour alone.
TEST_F(CaptionPicturesTest, EachIconHasItsOwnPicture) {
    HICON first = squareIcon(2, 0x00);
    HICON second = squareIcon(18, 0xFF);
    ASSERT_TRUE(first && second);
    HWND a = captioned("FirstIcon", first, 0, normal | WS_VISIBLE, {0, 0, 300, 150});
    HWND b = captioned("SecondIcon", second, 0, normal | WS_VISIBLE, {0, 200, 300, 350});
    pump();
    ASSERT_EQ(GetActiveWindow(), b);
    SetActiveWindow(a); // both icons drawn on both caption colours
    SetActiveWindow(b);
    const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF inactive = GetSysColor(COLOR_INACTIVECAPTION);
    const platform::wm::NcLayout l = layoutOf(a);
    EXPECT_EQ(onScreen(a, l.sysBox), iconDrawnDirectly(l.sysBox, first, inactive));
    EXPECT_EQ(onScreen(b, l.sysBox), iconDrawnDirectly(l.sysBox, second, active));
    EXPECT_NE(onScreen(a, l.sysBox), iconDrawnDirectly(l.sysBox, second, inactive));

    DestroyIcon(first);
    SendMessage(a, WM_NCPAINT, 1, 0);
    EXPECT_EQ(onScreen(a, l.sysBox), Pixels(16 * 16, platform::pixelFromColorref(inactive)));
    EXPECT_EQ(onScreen(b, l.sysBox), iconDrawnDirectly(l.sysBox, second, active));
    DestroyWindow(a);
    DestroyWindow(b);
    DestroyIcon(second);
}

// The caption's text, drawn again and again (later from a picture of it), looks as the text
// drawn transparent over the caption colour does: short, cut off with dots, its bold letters
// close together, active and inactive.
TEST_F(CaptionPicturesTest, TheCaptionTextLooksAsDrawnOverTheCaptionColour) {
    const char* const captions[] = {"Main window", "Wavy fjord AVA TeV ij ff",
                                    "A caption far too long for the window it names, cut off"};
    HFONT font =
        CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "ms sans serif");
    HWND w = captioned("CaptionText", nullptr, 0, normal | WS_VISIBLE, {100, 100, 400, 300});
    pump();
    for (const bool inactive : {false, true}) {
        if (inactive) {
            make(WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 400, 50, 450});
            pump();
            ASSERT_NE(GetActiveWindow(), w);
        }
        const COLORREF back = GetSysColor(inactive ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION);
        const COLORREF ink = GetSysColor(inactive ? COLOR_INACTIVECAPTIONTEXT : COLOR_CAPTIONTEXT);
        for (const char* caption : captions) {
            SCOPED_TRACE(std::string(caption) + (inactive ? " inactive" : " active"));
            SetWindowText(w, caption);
            const platform::wm::NcLayout l = layoutOf(w);
            const RECT text{l.sysBox.right, l.caption.top, l.minBox.left, l.caption.bottom};
            const Pixels expected = offScreen(text, [&](HDC dc, RECT r) {
                HBRUSH brush = CreateSolidBrush(back);
                FillRect(dc, &r, brush);
                DeleteObject(brush);
                HGDIOBJ old = SelectObject(dc, font);
                SetTextColor(dc, ink);
                SetBkMode(dc, TRANSPARENT);
                RECT tr{2, 0, r.right - 2, r.bottom};
                DrawText(dc, caption, -1, &tr,
                         DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
                SelectObject(dc, old);
            });
            for (int pass = 0; pass < 3; ++pass) {
                SendMessage(w, WM_NCPAINT, 1, 0);
                EXPECT_EQ(onScreen(w, text), expected) << "draw " << pass;
            }
        }
    }
    DestroyWindow(w);
    DeleteObject(font);
}

// An activation lays out the caption alone; its boxes lie where the whole frame's layout,
// menu bar measured, puts them.
TEST_F(CaptionPicturesTest, TheCaptionAloneLiesWhereTheWholeFrameHasIt) {
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    HWND w = make(normal | WS_VISIBLE, {50, 50, 350, 250});
    SetMenu(w, menu);
    HWND tool = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {400, 50, 600, 150}, nullptr,
                     0, WS_EX_TOOLWINDOW);
    HWND small = make(normal | WS_VISIBLE, {50, 300, 350, 400});
    ShowWindow(small, SW_MINIMIZE);
    for (HWND h : {w, tool, small}) {
        const platform::wm::Window* win = platform::wm::find(h);
        const platform::wm::NcLayout whole = platform::wm::ncLayout(win);
        const platform::wm::NcLayout alone = platform::wm::captionLayout(win);
        for (auto part : {&platform::wm::NcLayout::caption, &platform::wm::NcLayout::sysBox,
                          &platform::wm::NcLayout::minBox, &platform::wm::NcLayout::maxBox,
                          &platform::wm::NcLayout::closeBox})
            EXPECT_TRUE(EqualRect(&(whole.*part), &(alone.*part)));
    }
    EXPECT_FALSE(platform::rectEmpty(platform::wm::ncLayout(platform::wm::find(w)).menuBar));
}

} // namespace
