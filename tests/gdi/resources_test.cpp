/*
 * Checks resource loading against a small module that the tests register themselves. art() wraps
 * tables of XPM lines for testResources, which is registered as gditest while static data is
 * initialised; instance() later ties a handle to that name. Tests load by handle and name, then
 * examine the result through a memory DC, the screen surface or captured stderr. A null instance
 * reaches the system's own icons and cursors instead.
 */
#include "screen_fixture.h"

#include "platform/resources.h"
#include "win/resources.h"

#include <array>
#include <iterator>
#include <string>

namespace {

// A test module's own resources: a 2-character-code bitmap, a 1-character icon, a text, and
// pictures that do not parse.
const char* const twoCode[] = {"3 2 3 2",    "aa c #FF0000", "bb c blue",
                               "..  c None", "aabb..",       "..bbaa"};
// The header gives width, height, number of colours and characters per pixel. Here one of the two
// colour codes is a space.
const char* const smallIcon[] = {"2 2 2 1", "x c #00FF00", "  c None", "x ", " x"};
const char* const badHeader[] = {"three by two", "a c #000000", "aaa", "aaa"};
// Announces 2 rows but holds only one.
const char* const shortRows[] = {"3 2 1 1", "a c #000000", "aaa"};
// The row abz uses b and z, which no colour line defines.
const char* const unknownCode[] = {"3 1 1 1", "a c #000000", "abz"};
// Five hex digits do not divide evenly among red, green and blue.
const char* const badColour[] = {"1 1 1 1", "a c #12345", "a"};
const char* const hugeSize[] = {"99999 99999 1 1", "a c black", "a"};
// The colour line has q where the key c belongs.
const char* const noColourKey[] = {"1 1 1 1", "a q black", "a"};

// Takes the line count from the array type. The span only refers to the array, so the array must
// outlive it.
template <std::size_t N> std::span<const char* const> art(const char* const (&lines)[N]) {
    return std::span<const char* const>(std::begin(lines), std::end(lines));
}

// Each entry fills either the picture or the text and leaves the other empty or null. The name #7
// is the text form of integer id 7, which is looked up with MAKEINTRESOURCE(7).
const std::array testResources{
    platform::ResourceEntry{platform::ResourceKind::Bitmap, "TWOCODE", art(twoCode), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Bitmap, "#7", art(twoCode), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Icon, "SMALL", art(smallIcon), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Text, "MENU_T", {}, "POPUP \"&File\""},
    platform::ResourceEntry{platform::ResourceKind::Bitmap, "BADHEADER", art(badHeader), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Bitmap, "SHORTROWS", art(shortRows), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Bitmap, "UNKNOWNCODE", art(unknownCode),
                            nullptr},
    platform::ResourceEntry{platform::ResourceKind::Bitmap, "BADCOLOUR", art(badColour), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Bitmap, "HUGESIZE", art(hugeSize), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Bitmap, "NOCOLOURKEY", art(noColourKey),
                            nullptr},
};

// Registers the module as a side effect of initialising this constant. It has to stand below
// testResources, because such constants in one source file are initialised in the order they are
// written.
const bool registered = [] {
    platform::registerResources("gditest", testResources);
    return true;
}();

// The handle is a made-up number, bound to the module name once, on the first call; later calls
// return the same value.
HINSTANCE instance() {
    static const HINSTANCE h = [] {
        auto i = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x4000));
        platform::bindResourceInstance(i, "gditest");
        return i;
    }();
    return h;
}

using Resources = ScreenTest;

TEST_F(Resources, BitmapFromTwoCharacterXpm) {
    ASSERT_TRUE(registered);
    HBITMAP b = LoadBitmap(instance(), "twocode"); // names are found regardless of case
    ASSERT_NE(b, nullptr);
    BITMAP info{};
    GetObject(b, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    HDC mem = CreateCompatibleDC(dc);
    SelectObject(mem, b);
    // Row 0 is "aabb..", read in pairs: aa is red, bb is blue and the dots are None. GetPixel
    // gives a COLORREF, so the expected values use RGB() and not the 0xRRGGBB form that px()
    // returns.
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 2, 0), RGB(192, 192, 192)) << "None shows the button face";
    DeleteDC(mem);
    EXPECT_NE(LoadBitmap(instance(), MAKEINTRESOURCE(7)), nullptr);
    EXPECT_EQ(LoadBitmap(instance(), "NOSUCH"), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, "TWOCODE"), nullptr) << "instance NULL is the system's";
    EXPECT_EQ(LoadBitmap(instance(), nullptr), nullptr);
}

// The parameter is the resource name, used for the load, for the test's own name and as text
// expected in the error.
class BadArt : public ScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadArt, GivesNullAndNamesTheResource) {
    ::testing::internal::CaptureStderr();
    HBITMAP b = LoadBitmap(instance(), GetParam());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(b, nullptr);
    EXPECT_NE(err.find(GetParam()), std::string::npos) << err;
    EXPECT_NE(err.find("gditest"), std::string::npos) << err;
    EXPECT_NE(err.find("not a valid XPM"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Pictures, BadArt,
                         ::testing::Values("BADHEADER", "SHORTROWS", "UNKNOWNCODE", "BADCOLOUR",
                                           "HUGESIZE", "NOCOLOURKEY"),
                         [](const auto& i) { return std::string(i.param); });

TEST_F(Resources, IconIsSharedAndDrawnWithTransparency) {
    HICON a = LoadIcon(instance(), "SMALL");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(LoadIcon(instance(), "small"), a);
    ASSERT_TRUE(DrawIcon(dc, 10, 10, a));
    // The picture's rows are "x " and " x", so (10, 10) and (11, 11) turn green while (11, 10)
    // keeps the white of the screen.
    EXPECT_EQ(px(10, 10), 0x00FF00u);
    EXPECT_EQ(px(11, 10), 0xFFFFFFu);
    EXPECT_EQ(px(11, 11), 0x00FF00u);
    EXPECT_TRUE(DestroyIcon(a));
    EXPECT_TRUE(DrawIcon(dc, 0, 0, a)) << "a shared icon outlives DestroyIcon";
}

TEST_F(Resources, SystemIconsAreTheFourPicturesInTheirColours) {
    EXPECT_EQ(LoadIcon(nullptr, IDI_ASTERISK), LoadIcon(nullptr, IDI_INFORMATION));
    EXPECT_EQ(LoadIcon(nullptr, IDI_HAND), LoadIcon(nullptr, IDI_ERROR));
    EXPECT_EQ(LoadIcon(nullptr, IDI_EXCLAMATION), LoadIcon(nullptr, IDI_WARNING));
    struct Case {
        LPCSTR id;
        std::uint32_t colour; // a colour the picture must hold
    };
    const Case cases[] = {{IDI_INFORMATION, 0x0000FF},
                          {IDI_ERROR, 0xFF0000},
                          {IDI_WARNING, 0xFFFF00},
                          {IDI_QUESTION, 0x0000FF},
                          {IDI_APPLICATION, 0x000080}};
    int x = 0;
    for (const Case& c : cases) {
        HICON icon = LoadIcon(nullptr, c.id);
        ASSERT_NE(icon, nullptr);
        RECT r{x, 0, x + 32, 32};
        // Grey differs from the white screen and from the colours looked for, so a corner still at
        // 0x808080 shows that the icon left it alone.
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        ASSERT_TRUE(DrawIcon(dc, x, 0, icon));
        int found = 0, background = 0;
        for (int yy = 0; yy < 32; ++yy)
            for (int xx = x; xx < x + 32; ++xx) {
                found += px(xx, yy) == c.colour;
                background += px(xx, yy) == 0x808080;
            }
        EXPECT_GT(found, 10);
        EXPECT_GT(background, 0) << "the corners stay transparent";
        EXPECT_EQ(px(x, 0), 0x808080u);
        // Icons are 32 wide and 40 apart; the fifth covers x 160 to 191, inside the 240 pixel
        // screen.
        x += 40;
    }
    EXPECT_NE(LoadIcon(nullptr, IDI_ERROR), LoadIcon(nullptr, IDI_WARNING));
    EXPECT_EQ(LoadIcon(instance(), IDI_HAND), LoadIcon(nullptr, IDI_HAND));
}

TEST_F(Resources, SystemCursorsCarryTheirShapes) {
    struct Case {
        LPCSTR id;
        platform::CursorShape shape;
    };
    const Case cases[] = {{IDC_ARROW, platform::CursorShape::Arrow},
                          {IDC_WAIT, platform::CursorShape::Wait},
                          {IDC_IBEAM, platform::CursorShape::IBeam},
                          {IDC_SIZEWE, platform::CursorShape::SizeWE},
                          {IDC_SIZENS, platform::CursorShape::SizeNS},
                          {IDC_SIZENWSE, platform::CursorShape::SizeNWSE},
                          {IDC_SIZENESW, platform::CursorShape::SizeNESW},
                          {IDC_CROSS, platform::CursorShape::Cross}};
    for (const Case& c : cases) {
        HCURSOR h = LoadCursor(nullptr, c.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(platform::cursorShape(h), c.shape);
        EXPECT_EQ(LoadCursor(nullptr, c.id), h);
    }
    EXPECT_EQ(platform::cursorShape(nullptr), std::nullopt);
    // A handle that is not a cursor gives no shape rather than a default one.
    EXPECT_EQ(platform::cursorShape(LoadIcon(nullptr, IDI_HAND)), std::nullopt);
    EXPECT_EQ(LoadCursor(nullptr, "NOSUCH"), nullptr);
}

TEST_F(Resources, TextResourcesByName) {
    auto text = platform::findTextResource("menu_t");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "POPUP \"&File\"");
    EXPECT_EQ(platform::findTextResource(instance(), "MENU_T"), text);
    EXPECT_FALSE(platform::findTextResource("TWOCODE")) << "a bitmap is not a text";
    EXPECT_FALSE(platform::findTextResource(instance(), nullptr));
}

} // namespace
