// The PNG screenshot of a small window shows its frame, caption, client text and scroll bar.
#include "platform/scenario.h"
#include "win/windows.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

namespace {

// Screen coordinates of the window, 300 wide and 200 high; the window is created from them and the
// pixel checks are measured from them.
constexpr RECT kFrame{40, 40, 340, 240};

LRESULT sampleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint marks the window as painted; without it WM_PAINT would keep coming back.
        HDC dc = BeginPaint(hwnd, &ps);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        // The last argument is the text's length, 13 characters, and has to change with the
        // string.
        TextOut(dc, 10, 10, "Hello, screen", 13);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int sampleEntry() {
    WNDCLASS wc{};
    wc.lpfnWndProc = sampleProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Sample";
    RegisterClass(&wc);
    // CreateWindow takes a width and height, not a right and bottom edge, hence the subtractions.
    HWND w = CreateWindow("Sample", "Sample", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE,
                          kFrame.left, kFrame.top, kFrame.right - kFrame.left,
                          kFrame.bottom - kFrame.top, nullptr, nullptr, nullptr, nullptr);
    // A range whose two ends are equal would hide the bar, so it needs a real span such as 0 to
    // 10.
    SetScrollRange(w, SB_VERT, 0, 10, TRUE);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

// Pixels lie row by row, three bytes each, without padding. The at method packs one as 0xRRGGBB
// and does not check bounds, so x and y must lie inside the picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<png_byte> rgb;
    std::uint32_t at(int x, int y) const {
        const png_byte* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

Picture readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture pic;
    // A file that cannot be read gives a picture of size 0 by 0, which the caller's size checks
    // catch before a pixel is read.
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return pic;
    // The format must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on it: 400
    // by 300 at three bytes is 360000.
    image.format = PNG_FORMAT_RGB;
    pic.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which Picture's indexing relies on.
    if (png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) {
        pic.width = static_cast<int>(image.width);
        pic.height = static_cast<int>(image.height);
    }
    png_image_free(&image);
    return pic;
}

// The right and bottom edges are excluded, as in a Windows RECT, so an empty area finds nothing.
bool anyPixel(const Picture& p, RECT area, std::uint32_t colour) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (p.at(x, y) == colour)
                return true;
    return false;
}

TEST(SmallWindowScreenshot, ShowsFrameCaptionTextAndScrollBar) {
    platform::ScenarioSetup setup;
    setup.screenWidth = 400;
    setup.screenHeight = 300;
    platform::Scenario s(setup);
    ASSERT_TRUE(s.start(sampleEntry)) << s.startError();
    HWND w = s.findWindow("Sample", "Sample");
    ASSERT_NE(w, nullptr);

    const auto file = s.folder() / "shot.png";
    ASSERT_TRUE(s.screenshot(file));
    Picture pic = readPng(file);
    ASSERT_EQ(pic.width, 400);
    ASSERT_EQ(pic.height, 300);

    RECT client;
    GetClientRect(w, &client);
    // The picture shows the whole screen, so client positions have to be shifted by where the
    // client's corner lies on it.
    POINT origin{0, 0};
    ClientToScreen(w, &origin);

    EXPECT_EQ(pic.at(5, 5), 0x008080u) << "desktop";
    EXPECT_EQ(pic.at(kFrame.left, kFrame.top + 50), 0xC0C0C0u) << "outer frame edge";
    // The active caption is dark blue with white text in it.
    const int captionY = kFrame.top + 12;
    // At x = 190 this point is well right of the area searched for caption text, x = 60 to 119, so
    // it shows plain background.
    EXPECT_EQ(pic.at(kFrame.left + 150, captionY), 0x000080u);
    EXPECT_TRUE(anyPixel(pic, {kFrame.left + 20, kFrame.top + 4, kFrame.left + 80, kFrame.top + 20},
                         0xFFFFFFu))
        << "caption text";
    // Client: white, with dark text where it was drawn and nothing further right.
    EXPECT_EQ(pic.at(origin.x + 200, origin.y + 100), 0xFFFFFFu);
    // Glyph shapes depend on the font, so one black pixel in the box around the text drawn at (10,
    // 10) is enough.
    EXPECT_TRUE(
        anyPixel(pic, {origin.x + 10, origin.y + 10, origin.x + 100, origin.y + 26}, 0x000000u))
        << "client text";
    // The vertical scroll bar sits at the client's right edge: grey arrow buttons with a
    // black arrow glyph, a dithered track between them.
    const int barX = origin.x + client.right;
    // The client rectangle leaves out the scroll bar, so client.right is the bar's first column.
    // Three pixels in lies on the button face, past its edge.
    EXPECT_EQ(pic.at(barX + 3, origin.y + 3), 0xC0C0C0u) << "up arrow face";
    EXPECT_TRUE(anyPixel(pic, {barX, origin.y, barX + 16, origin.y + 16}, 0x000000u))
        << "up arrow glyph";
    // The lower arrow button takes the last 16 rows of the client height.
    EXPECT_TRUE(anyPixel(
        pic, {barX, origin.y + client.bottom - 16, barX + 16, origin.y + client.bottom}, 0x000000u))
        << "down arrow glyph";
}

} // namespace
