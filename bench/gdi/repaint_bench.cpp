// A full repaint of a 1024 x 768 main window: white fill, bevelled panels, 40 lines of text in
// two fonts and the status texts, as the program draws it.
#include "platform/dc.h"
#include "platform/lifecycle.h"
#include "platform/screen.h"
#include "win/gdi.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Both strokes start at the lower left corner, 3 pixels inside the rectangle. The light one runs
// along the bottom and up the right side, the dark one up the left side and along the top, so the
// panel looks sunken.
void drawPanel(HDC dc, int x1, int y1, int x2, int y2, HPEN light, HPEN dark) {
    RECT r{x1, y1, x2, y2};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    SelectObject(dc, light);
    MoveTo(dc, x1 + 3, y2 - 3);
    LineTo(dc, x2 - 3, y2 - 3);
    LineTo(dc, x2 - 3, y1 + 3);
    SelectObject(dc, dark);
    MoveTo(dc, x1 + 3, y2 - 3);
    LineTo(dc, x1 + 3, y1 + 3);
    LineTo(dc, x2 - 3, y1 + 3);
    // Selecting the stock pen also leaves neither of the caller's pens selected on return. The
    // black lines run along the top and bottom only; FillRect leaves out its bottom edge, so for
    // the 0 to 50 panel the fill ends on row 49 and the line lies on row 50.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y1);
    MoveTo(dc, x1, y2);
    LineTo(dc, x2, y2);
}

void FullRepaint(benchmark::State& state) {
    platform::screen().create(1024, 768);
    platform::gdiStartup();
    HDC dc = platform::createDisplayDC(POINT{0, 0}, platform::Region{RECT{0, 0, 1024, 768}});
    HFONT courier = CreateFont(-13, 7, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                               DEFAULT_PITCH | FF_ROMAN, "courier new");
    HFONT sans = CreateFont(-13, 7, 0, 0, FW_NORMAL, 0, 0, 0, OEM_CHARSET, 0, 0, 0,
                            FIXED_PITCH | FF_SWISS, "ms san serif");
    HPEN light = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN dark = CreatePen(PS_SOLID, 1, RGB(130, 130, 130));
    std::string line = "  17 Example Web Site Number Seventeen          "
                       "http://www.example.com/pages/seventeen.html   A place";
    const int w = 1024, h = 768;
    for (auto _ : state) {
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        drawPanel(dc, 0, 0, w, 50, light, dark);
        drawPanel(dc, 4, h - 29, w - 200, h, light, dark);
        drawPanel(dc, w - 200, h - 29, w - 80, h, light, dark);
        drawPanel(dc, w - 80, h - 29, w, h, light, dark);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 255));
        for (int i = 0; i < 40; ++i) {
            // Font and colour change on every row, so the cost of selecting them is in the figure.
            // Rows are 16 apart: the last starts at 60 + 39 * 16 = 684, above the status panels at
            // 739.
            SelectObject(dc, i % 2 ? courier : sans);
            SetTextColor(dc, i % 2 ? RGB(0, 0, 0) : RGB(0, 0, 255));
            TextOut(dc, 2, 60 + i * 16, line.c_str(), static_cast<int>(line.size()));
        }
        SelectObject(dc, courier);
        // The same grey as LTGRAY_BRUSH: in OPAQUE mode any other colour would show as a box
        // behind the text.
        SetBkColor(dc, RGB(192, 192, 192));
        SetTextColor(dc, RGB(0, 0, 255));
        RECT date{w - 200, h - 29, w - 80, h}, time{w - 80, h - 29, w, h};
        DrawText(dc, "Sun, Jan 5/97", -1, &date, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        DrawText(dc, "09:05:03", -1, &time, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        benchmark::DoNotOptimize(platform::screen().surface.pixels.data());
        platform::screen().takeDirty();
    }
    platform::destroyDisplayDC(dc);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
