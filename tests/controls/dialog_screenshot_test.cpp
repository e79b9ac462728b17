// A form with every control, drawn on the headless host: the screenshot is kept in the test's
// folder, and chosen pixels show the Windows 95 look of each control.
#include "form_program.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::Scenario;

namespace {

enum : int {
    kLeft = 100,
    kBordered,
    kDisabledLabel,
    kEdit,
    kPush,
    kDefault,
    kChecked,
    kUnchecked,
    kList,
    kCombo,
    kBorOk = IDOK,
    kBorCancel = IDCANCEL,
    kBorAbort = IDABORT,
};

void build(HWND f) {
    using form::control;
    control(f, "Static", "Left", SS_LEFT, 10, 10, 100, 16, kLeft);
    control(f, "Static", "Centre", SS_CENTER | WS_BORDER, 120, 10, 100, 18, kBordered);
    EnableWindow(control(f, "Static", "Disabled", SS_LEFT, 340, 10, 100, 16, kDisabledLabel),
                 FALSE);
    control(f, "edit", "Some text", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 36, 200, 20,
            kEdit);
    control(f, "Button", "&Push", BS_PUSHBUTTON | WS_TABSTOP, 220, 34, 75, 23, kPush);
    control(f, "Button", "&Default", BS_DEFPUSHBUTTON | WS_TABSTOP, 305, 34, 75, 23, kDefault);
    SendMessage(
        control(f, "Button", "&Checked", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 66, 100, 20, kChecked),
        BM_SETCHECK, BST_CHECKED, 0);
    control(f, "Button", "Unchecked", BS_CHECKBOX | WS_TABSTOP, 120, 66, 100, 20, kUnchecked);
    HWND l = control(f, "listbox", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 10, 96,
                     200, 120, kList);
    for (int i = 0; i < 20; ++i) {
        std::string t = "line " + std::to_string(i);
        SendMessage(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    SendMessage(l, LB_SETCURSEL, 2, 0);
    HWND c = control(f, "combobox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 220, 96, 100,
                     120, kCombo);
    SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[-c-]"));
    SendMessage(c, CB_SETCURSEL, 0, 0);
    control(f, "BorBtn", "", BS_PUSHBUTTON | WS_TABSTOP, 220, 230, 64, 40, kBorOk);
    control(f, "BorBtn", "", BS_PUSHBUTTON | WS_TABSTOP, 290, 230, 64, 40, kBorCancel);
    control(f, "BorBtn", "", BS_PUSHBUTTON | WS_TABSTOP, 360, 230, 64, 40, kBorAbort);
    SetFocus(GetDlgItem(f, kEdit));
}

// A pixel of a control, at a point of its window rectangle (negative: from the far edge).
std::uint32_t at(const Scenario& s, int id, int x, int y) {
    RECT r;
    GetWindowRect(form::item(id), &r);
    return s.pixel(x >= 0 ? r.left + x : r.right + x, y >= 0 ? r.top + y : r.bottom + y);
}

std::uint32_t sys(int index) {
    return form::rgb(GetSysColor(index));
}

TEST(DialogScreenshot, EveryControlInTheWindows95Look) {
    auto folder = std::filesystem::current_path(); // the scenario moves to its own C: folder
    Scenario s;
    ASSERT_TRUE(s.start(form::program(build, 480, 340)));
    auto png = folder / "controls_dialog.png";
    ASSERT_TRUE(s.screenshot(png));
    RecordProperty("screenshot", png.string());

    const std::uint32_t face = sys(COLOR_BTNFACE), white = sys(COLOR_WINDOW),
                        shadow = sys(COLOR_BTNSHADOW), black = 0x000000,
                        light = sys(COLOR_BTNHIGHLIGHT);
    // The form's own face between the controls.
    EXPECT_EQ(at(s, kLeft, 0, -1), face);
    // A bordered static: a black line around the face.
    EXPECT_EQ(at(s, kBordered, 0, 5), black);
    EXPECT_EQ(at(s, kBordered, 3, 3), face);
    // Disabled label in the grey-text colour.
    EXPECT_GT(form::countColor(s, form::item(kDisabledLabel), sys(COLOR_GRAYTEXT)), 20);
    // The edit field made with WS_BORDER (no client edge): a black line around white.
    EXPECT_EQ(at(s, kEdit, 0, 0), black);
    EXPECT_EQ(at(s, kEdit, -1, -1), black);
    EXPECT_EQ(at(s, kEdit, 1, 1), white);
    EXPECT_EQ(at(s, kEdit, -3, -3), white);
    // Push buttons: raised; the default one framed in black.
    EXPECT_EQ(at(s, kPush, 0, 0), light);
    EXPECT_EQ(at(s, kPush, -1, -1), black);
    EXPECT_EQ(at(s, kPush, -2, -2), shadow);
    EXPECT_EQ(at(s, kDefault, 0, 0), black);
    EXPECT_EQ(at(s, kDefault, 1, 1), light);
    // Check boxes: a white sunken square, the check mark in black.
    RECT box;
    GetWindowRect(form::item(kChecked), &box);
    int mid = (box.top + box.bottom) / 2;
    int blackInChecked = 0, blackInUnchecked = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = 3; dx <= 9; ++dx) {
            blackInChecked += s.pixel(box.left + dx, mid + dy) == black;
            blackInUnchecked += at(s, kUnchecked, dx, (box.bottom - box.top) / 2 + dy) == black;
        }
    }
    EXPECT_GT(blackInChecked, 8);
    EXPECT_EQ(blackInUnchecked, 0);
    // The list box: the selected row in the highlight colour, the others white, and the scroll
    // bar at the right with its arrow buttons in the face colour.
    HWND list = form::item(kList);
    int h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    POINT row2 = form::at(list, 150, 2 * h + h / 2);
    POINT row4 = form::at(list, 150, 4 * h + h / 2);
    EXPECT_EQ(s.pixel(row2.x, row2.y), sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(s.pixel(row4.x, row4.y), white);
    RECT client;
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, 200 - 2 - GetSystemMetrics(SM_CXVSCROLL));
    RECT lr;
    GetWindowRect(list, &lr);
    int barFace = 0;
    for (int y = lr.top + 1; y < lr.top + 17; ++y) {
        for (int x = lr.right - 17; x < lr.right - 1; ++x) {
            barFace += s.pixel(x, y) == face;
        }
    }
    EXPECT_GT(barFace, 100); // the up arrow's button
    // The combo box: as tall as its face, the arrow button inside the sunken field.
    RECT combo;
    GetWindowRect(form::item(kCombo), &combo);
    EXPECT_LT(combo.bottom - combo.top, 40);
    EXPECT_EQ(at(s, kCombo, -30, (combo.bottom - combo.top) / 2), white);
    EXPECT_EQ(at(s, kCombo, -8, 4), face);
    // The picture buttons: a green check, a red cross, a red stop sign with a white bar.
    EXPECT_GT(form::countColor(s, form::item(kBorOk), 0x008000), 40);
    EXPECT_GT(form::countColor(s, form::item(kBorCancel), 0xFF0000), 40);
    EXPECT_GT(form::countColor(s, form::item(kBorAbort), 0xFF0000), 40);
    EXPECT_GT(form::countColor(s, form::item(kBorAbort), 0xFFFFFF), 40);
    EXPECT_EQ(at(s, kBorOk, 32, 20), 0x008000u); // the middle of the check's stroke
}

} // namespace
