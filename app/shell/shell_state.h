// The shell's one record: metrics, folders, texts of the status line, and the colours, fonts,
// icons and bitmaps that every drawing procedure of the program shares.
#pragma once

#include "win/windows.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vellory {

struct Palette {
    COLORREF black = RGB(0, 0, 0);
    COLORREF white = RGB(255, 255, 255);
    COLORREF lightGrey = RGB(192, 192, 192);
    COLORREF grey = RGB(130, 130, 130);
    COLORREF blue = RGB(0, 0, 255);
    COLORREF cyan = RGB(0, 255, 255);
    COLORREF darkRed = RGB(128, 0, 0);
    COLORREF red = RGB(255, 0, 0);
    COLORREF yellow = RGB(255, 255, 0);
};

struct Fonts {
    HFONT tipFont = nullptr;
    HFONT clockFont = nullptr;
    HFONT messageFont = nullptr;
    HFONT listFont = nullptr;
    HFONT printFont = nullptr;
};

struct Icons {
    HICON asterisk = nullptr;
    HICON hand = nullptr;
    HICON exclamation = nullptr;
    HICON question = nullptr;
    HICON program = nullptr; // ICON_1, also the main window class's icon
};

struct Bitmaps {
    HBITMAP toolbarStrip = nullptr;        // BITMAP_1
    std::array<HBITMAP, 4> viewerFirst{};  // BITMAP_3, 5, 7, 9
    std::array<HBITMAP, 4> viewerSecond{}; // BITMAP_4, 6, 8, 10
};

struct MessageBoxStyles {
    UINT question = MB_ICONQUESTION | MB_YESNO;
    UINT refusal = MB_ICONHAND | MB_OK;
    UINT warning = MB_ICONQUESTION | MB_OKCANCEL;
};

struct ToolbarConstants {
    int buttonCount = 19;
    int imageSize = 24;
    int buttonPitch = 31;
    int controlId = 999;
};

// A window under the message observer, with the procedure it had before.
struct ObservedWindow {
    HWND window = nullptr;
    WNDPROC ownProcedure = nullptr;
};

struct ShellState {
    std::string title;
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t mainHeight = 0;
    // Screen coordinates of the main window's client origin, and the client size; refreshed
    // at every pass of the main loop and at every repaint.
    std::int32_t clientLeft = 0;
    std::int32_t clientTop = 0;
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    std::string workingFolder; // "C:\FOLDER\", always with the trailing backslash
    std::string startFolder;
    // The folder that the last file choice handed back (before one: the folder handed in);
    // the file-error report makes it the working folder.
    std::string chosenFolder;
    std::int32_t startDrive = 0; // 'C' = 67
    std::string dateText;
    bool bubbleOn = true;
    std::string operationName;

    Palette colours;
    MessageBoxStyles boxStyles;
    ToolbarConstants toolbar;
    Fonts fonts;
    Icons icons;
    Bitmaps bitmaps;

    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr; // window number 1
    HWND toolbarWindow = nullptr;
    HMENU menu = nullptr;
    int tipPosition = 0; // the bubble help's reader position in its list of tips

    // Printer control sequences for single items on "lpt1:".
    std::string printerReset;
    std::string printerBoldOn;
    std::string printerBoldOff;
    // The address From Clipboard fetched for the next entry form.
    std::string pendingAddress;

    // The message observer's windows, and the one whose scroll-bar messages it hands on.
    std::vector<ObservedWindow> observedWindows;
    HWND scrollWindow = nullptr;
    std::function<void(UINT, WPARAM, LPARAM)> scrollHandler;

    // What the main window's procedure saw during the current pass of the main loop.
    bool closeRequested = false;
    bool commandReceived = false;
    WPARAM commandId = 0;
};

// The program's one shell record.
ShellState& shellState();

} // namespace vellory
