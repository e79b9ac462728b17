/*
 * Fills the fonts, icons and bitmaps of ShellState for the drawing code. The main window has to
 * exist before loadIcons runs if its class is to take the program icon; the other two functions do
 * not look at the window.
 */
#include "shell/drawing_resources.h"

#include <string>

namespace vellory {

namespace {

// Filled by position in createFonts, so the order of the fields matters: height and width are both
// int and would swap unnoticed.
struct FontDescription {
    const char* face;
    int height;
    int width;
    int weight;
    BYTE charSet;
    BYTE pitchAndFamily;
};

// A negative height asks for that character height without the internal leading; a width of 0
// leaves the width to the font mapper.
HFONT makeFont(const FontDescription& font) {
    return CreateFont(font.height, font.width, 0, 0, font.weight, FALSE, FALSE, FALSE, font.charSet,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, font.pitchAndFamily,
                      font.face);
}

} // namespace

void createFonts(ShellState& state) {
    // "ms san serif" is passed as written; the font mapper picks the nearest face.
    state.fonts.tipFont =
        makeFont({"courier new", -8, 7, FW_NORMAL, ANSI_CHARSET, DEFAULT_PITCH | FF_ROMAN});
    state.fonts.clockFont =
        makeFont({"courier new", -13, 7, FW_BOLD, ANSI_CHARSET, DEFAULT_PITCH | FF_ROMAN});
    state.fonts.messageFont =
        makeFont({"courier new", -13, 7, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_DONTCARE});
    state.fonts.listFont =
        makeFont({"ms san serif", -13, 7, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_SWISS});
    state.fonts.printFont =
        makeFont({"ms san serif", -29, 0, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_DONTCARE});
}

void loadIcons(ShellState& state) {
    // With a null instance LoadIcon takes the system's own icons.
    state.icons.asterisk = LoadIcon(nullptr, IDI_ASTERISK);
    state.icons.hand = LoadIcon(nullptr, IDI_HAND);
    state.icons.exclamation = LoadIcon(nullptr, IDI_EXCLAMATION);
    state.icons.question = LoadIcon(nullptr, IDI_QUESTION);
    state.icons.program = LoadIcon(state.instance, "ICON_1");
    if (state.icons.program && state.mainWindow) {
        SetClassWord(state.mainWindow, GCW_HICON, state.icons.program);
    }
}

void loadBitmaps(ShellState& state) {
    state.bitmaps.toolbarStrip = LoadBitmap(state.instance, "BITMAP_1");
    for (int i = 0; i < 4; ++i) {
        // i = 0 loads BITMAP_3 and BITMAP_4, and i = 3 loads BITMAP_9 and BITMAP_10.
        const std::string first = "BITMAP_" + std::to_string(2 * i + 3);
        const std::string second = "BITMAP_" + std::to_string(2 * i + 4);
        state.bitmaps.viewerFirst[static_cast<std::size_t>(i)] =
            LoadBitmap(state.instance, first.c_str());
        state.bitmaps.viewerSecond[static_cast<std::size_t>(i)] =
            LoadBitmap(state.instance, second.c_str());
    }
}

} // namespace vellory
