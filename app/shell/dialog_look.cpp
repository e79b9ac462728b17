/*
 * Gives dialogs a common font, brush and set of colours, and frees what they own. takeLook makes
 * the brush and fills the look; answerDialogLook then paints with it and returns an empty optional
 * for messages that the dialog has to handle otherwise.
 */
#include "shell/dialog_look.h"

#include "shell/shell_state.h"

#include <cstdint>

namespace vellory {

namespace {

constexpr int kItemNumberLine = 1000;

} // namespace

DialogLook dialogLook(const Palette& colours, HBRUSH background) {
    return DialogLook{background, colours.lightGrey, colours.red, colours.blue};
}

// The window goes first, because it and its controls may use the font and the brush until they are
// destroyed.
DialogParts::~DialogParts() {
    if (window != nullptr) {
        DestroyWindow(window);
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
    if (background != nullptr) {
        DeleteObject(background);
    }
}

void DialogParts::takeLook(const Palette& colours) {
    background = CreateSolidBrush(colours.lightGrey);
    // The look holds the same brush handle; background remains the owner that frees it.
    look = dialogLook(colours, background);
}

std::optional<LRESULT> answerDialogLook(const DialogLook& look, HWND window, UINT message,
                                        WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(window, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, look.background);
        // 1 tells Windows that the background is already erased.
        return 1;
    }
    if (message == WM_CTLCOLOR && GET_WM_CTLCOLOR_TYPE(wParam, lParam) == CTLCOLOR_STATIC) {
        HDC dc = GET_WM_CTLCOLOR_HDC(wParam, lParam);
        const int id = GetDlgCtrlID(GET_WM_CTLCOLOR_HWND(wParam, lParam));
        SetTextColor(dc, id == kItemNumberLine ? look.red : look.blue);
        SetBkColor(dc, look.lightGrey);
        // The returned brush fills the control's background, while SetBkColor covers only the
        // cells behind the letters, so both need the same grey.
        return reinterpret_cast<LRESULT>(look.background);
    }
    return std::nullopt;
}

HFONT createDialogFont() {
    return CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "courier new");
}

HWND addDialogControl(HWND dialog, const char* windowClass, int id, const char* text,
                      ControlPlace place, DWORD style, HFONT font) {
    HWND control =
        CreateWindow(windowClass, text, WS_CHILD | WS_VISIBLE | style, place.x, place.y,
                     place.width, place.height, dialog,
                     reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    if (control != nullptr) {
        // WM_SETFONT does not hand the font over, so the font must outlive the control.
        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return control;
}

} // namespace vellory
