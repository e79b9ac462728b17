// The main window's surface: white client, a grey band behind the toolbar and a status line
// of three sunken panels (message, date, time), with the timed messages and the clock.
#pragma once

#include "win/windows.h"

#include <string_view>

namespace vellory {

// Frame styles of drawPanel.
constexpr int PanelRaisedLines = 0; // 0 and 1: the sunken lines with the colours exchanged
constexpr int PanelSunkenLines = 2;
constexpr int PanelInvertedBox = 3;
constexpr int PanelBoxFrame = 4;

// Centred on one line: DT_CENTER | DT_VCENTER | DT_SINGLELINE.
constexpr UINT PanelTextFormat = 37;

// Redraws the whole client area of the main window.
void repaintMainWindow();
// The same drawing on a DC of the main window's client area (its paint DC).
void paintMainWindow(HDC dc);
// A light grey rectangle with a bevelled frame, drawn on dc.
void drawPanel(HDC dc, int x1, int y1, int x2, int y2, int style);
// Shows text in the message panel with its icon, holds it for holdTicks ticks of 55 ms
// without taking messages, then erases it.
void showStatusMessage(std::string_view text, COLORREF colour, int holdTicks, HICON icon);
// "<operation> - No WEB data in Memory!" in red, for commands that need items.
void showNoDataMessage();
// Redraws the date and the current time in their panels.
void updateClock();
// Builds the date text once at start-up; the panel keeps it past midnight.
void computeDateText();

} // namespace vellory
