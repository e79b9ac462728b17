#include "shell/status_line.h"

#include "shell/date_text.h"
#include "shell/gdi_scope.h"
#include "shell/layout.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "store/index_store.h"

#include <string>
#include <utility>

namespace vellory {

namespace {

constexpr DWORD kTickMs = 55;

StatusLayout currentLayout(const ShellState& s) {
    return statusLayoutFor(s.clientWidth, s.clientHeight, s.clientLeft, s.clientTop);
}

void drawPanelRect(HDC dc, const RECT& r, int style) {
    drawPanel(dc, r.left, r.top, r.right, r.bottom, style);
}

void drawCentred(HDC dc, std::string_view text, RECT area) {
    DrawText(dc, text.data(), static_cast<int>(text.size()), &area, PanelTextFormat);
}

void drawLines(HDC dc, COLORREF colour, POINT from, POINT corner, POINT to) {
    OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
    Selection selected(dc, pen.get());
    SetPixel(dc, from.x, from.y, colour);
    MoveTo(dc, from.x, from.y);
    LineTo(dc, corner.x, corner.y);
    LineTo(dc, to.x, to.y);
}

void drawOutline(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
    OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
    Selection selectedPen(dc, pen.get());
    Selection selectedBrush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, x1, y1, x2, y2);
}

void drawClockTexts(HDC dc, const ShellState& s) {
    const StatusLayout layout = currentLayout(s);
    Selection font(dc, s.fonts.clockFont);
    SetTextColor(dc, s.colours.blue);
    SetBkColor(dc, s.colours.lightGrey);
    drawCentred(dc, s.dateText, layout.datePanel);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    drawCentred(dc, clockTextFor(now.wHour, now.wMinute, now.wSecond), layout.timePanel);
}

} // namespace

void drawPanel(HDC dc, int x1, int y1, int x2, int y2, int style) {
    const Palette& colours = shellState().colours;
    {
        OwnedPen pen(CreatePen(PS_SOLID, 1, colours.lightGrey));
        OwnedBrush brush(CreateSolidBrush(colours.lightGrey));
        Selection selectedPen(dc, pen.get());
        Selection selectedBrush(dc, brush.get());
        Rectangle(dc, x1, y1, x2, y2);
    }
    COLORREF light = colours.white;
    COLORREF dark = colours.grey;
    if (style == 0 || style == 1 || style == PanelInvertedBox) {
        std::swap(light, dark);
    }
    if (style <= PanelSunkenLines) {
        drawLines(dc, light, {x1 + 3, y2 - 3}, {x2 - 3, y2 - 3}, {x2 - 3, y1 + 3});
        drawLines(dc, dark, {x1 + 3, y2 - 3}, {x1 + 3, y1 + 3}, {x2 - 3, y1 + 3});
    } else if (style == PanelInvertedBox || style == PanelBoxFrame) {
        drawOutline(dc, light, x1 + 3, y1 + 3, x2, y2);
        drawOutline(dc, dark, x1, y1, x2 - 3, y2 - 3);
    }
    OwnedPen black(CreatePen(PS_SOLID, 1, colours.black));
    Selection selected(dc, black.get());
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y1);
    MoveTo(dc, x1, y2);
    LineTo(dc, x2, y2);
}

void paintMainWindow(HDC dc) {
    ShellState& s = shellState();
    refreshClientMetrics(s);
    const RECT client{0, 0, s.clientWidth, s.clientHeight};
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const StatusLayout layout = currentLayout(s);
    drawPanelRect(dc, layout.topBand, PanelBoxFrame);
    drawPanelRect(dc, layout.messagePanel, PanelSunkenLines);
    drawPanelRect(dc, layout.datePanel, PanelSunkenLines);
    drawPanelRect(dc, layout.timePanel, PanelSunkenLines);
    drawClockTexts(dc, s);
}

void repaintMainWindow() {
    WindowDC dc(shellState().mainWindow);
    if (dc) {
        paintMainWindow(dc.get());
    }
}

void showStatusMessage(std::string_view text, COLORREF colour, int holdTicks, HICON icon) {
    const ShellState& s = shellState();
    // The hold takes no messages: what a dialog that just closed uncovered is drawn first, or
    // the dialog would stay on the screen until the hold ends.
    UpdateWindow(s.mainWindow);
    WindowDC dc(s.mainWindow);
    if (!dc) {
        return;
    }
    const StatusLayout layout = currentLayout(s);
    if (icon) {
        DrawIcon(dc.get(), 4, s.clientHeight - 28, icon);
    }
    {
        Selection font(dc.get(), s.fonts.messageFont);
        SetTextColor(dc.get(), colour);
        SetBkColor(dc.get(), s.colours.lightGrey);
        drawCentred(dc.get(), text, layout.messagePanel);
    }
    // The hold blocks on purpose: input made meanwhile waits in the queue.
    if (holdTicks > 0) {
        Sleep(static_cast<DWORD>(holdTicks) * kTickMs);
    }
    drawPanelRect(dc.get(), layout.messagePanel, PanelSunkenLines);
}

void showNoDataMessage() {
    ShellState& s = shellState();
    MessageBeep(0);
    std::string text = s.operationName;
    text += " - No ";
    text += indexStore().vocabulary().noDataWord;
    text += " data in Memory!";
    showStatusMessage(text, s.colours.red, 54, s.icons.hand);
}

void updateClock() {
    const ShellState& s = shellState();
    WindowDC dc(s.mainWindow);
    if (dc) {
        drawClockTexts(dc.get(), s);
    }
}

void computeDateText() {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    shellState().dateText = dateTextFor(today.wDayOfWeek, today.wDay, today.wMonth, today.wYear);
}

} // namespace vellory
