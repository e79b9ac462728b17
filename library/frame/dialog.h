// The dialog layer: numbered top-level dialogs with their own font and background, whose
// controls are created in tab order.
#pragma once

#include "frame/fault.h"
#include "win/controls.h"
#include "win/types.h"
#include "win/user.h"

#include <optional>
#include <string_view>

namespace filedeck {

enum class ControlKind {
    LeftText,
    CentredText,
    RightText,
    Edit,
    ListBox,
    ComboBox,
    PushButton,
    CheckBox
};

// The style of a bordered text that shows a name or a path: "&" is a character of names there,
// not a mnemonic to underline.
constexpr DWORD NAME_BOX = SS_LEFT | SS_NOPREFIX | WS_BORDER;

// Opens a dialog under a number, closing the dialog that had it first. Position and size
// are the outer ones on the screen; the font is of normal weight. Fails when the window
// cannot be created.
Checked<HWND> openDialog(int number, int left, int top, int width, int height,
                         std::string_view caption, std::string_view fontFace, int fontHeight);
// Adds a control to the dialog opened last; a given style replaces the kind's default.
HWND addControl(ControlKind kind, int identifier, std::string_view text, int left, int top,
                int width, int height, std::optional<DWORD> style = std::nullopt);
// A picture button of the BWCC ("BorBtn", no text); 1 shows OK and 2 Cancel.
HWND addBorlandButton(int identifier, int left, int top, int width, int height, DWORD style);
void setDialogBackground(int number, COLORREF colour);
// Makes the dialog visible and gives the focus to its first control with a tab stop.
void showDialog(int number);
// Destroys the dialog with its controls, its font and its background.
void closeDialog(int number);

HWND dialogWindow(int number);
HWND dialogControl(int number, int identifier);
// The outer size of a dialog whose client area is this size, its frame included.
SIZE dialogOuterSize(int clientWidth, int clientHeight);
// The left edge that centres a dialog of this width within the screen width.
inline int centredLeft(int screenWidth, int width) {
    return ((screenWidth > width ? screenWidth : width) - width) / 2;
}

// The library's window classes: dialogs and plain windows. Registered once.
void registerLibraryClasses();
constexpr const char* DIALOG_CLASS = "Filedeck3Dialog";
constexpr const char* PLAIN_CLASS = "Filedeck3Window";

} // namespace filedeck
