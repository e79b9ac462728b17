// What the program's own dialogs share, the entry form (dialog 1) and the item viewer
// (dialog 3): their controls in "courier new", and their look (light grey, the
// item-number line 1000 red, the labels blue).
#pragma once

#include "win/windows.h"

#include <optional>

namespace vellory {

struct Palette;

struct DialogLook {
    HBRUSH background = nullptr; // light grey, owned by the dialog
    COLORREF lightGrey = 0;
    COLORREF red = 0;
    COLORREF blue = 0;
};
DialogLook dialogLook(const Palette& colours, HBRUSH background);

// What such a dialog owns: its window, its font and the brush of its look, freed together.
struct DialogParts {
    HWND window = nullptr;
    HFONT font = nullptr;
    HBRUSH background = nullptr;
    DialogLook look;

    DialogParts() = default;
    DialogParts(const DialogParts&) = delete;
    DialogParts& operator=(const DialogParts&) = delete;
    ~DialogParts();

    // Makes the light grey brush and the look that uses it.
    void takeLook(const Palette& colours);
};

// Answers WM_ERASEBKGND and a static control's WM_CTLCOLOR; nothing for other messages, and
// the other controls keep the system colours.
std::optional<LRESULT> answerDialogLook(const DialogLook& look, HWND window, UINT message,
                                        WPARAM wParam, LPARAM lParam);

// "courier new", 13 pixels high.
HFONT createDialogFont();

// A control's place in its dialog's client area.
struct ControlPlace {
    int x;
    int y;
    int width;
    int height;
};
HWND addDialogControl(HWND dialog, const char* windowClass, int id, const char* text,
                      ControlPlace place, DWORD style, HFONT font);

} // namespace vellory
