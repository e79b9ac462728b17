#include "frame/timed_notice.h"

#include "frame/dialog.h"
#include "frame/library_state.h"
#include "frame/signals.h"
#include "win/user.h"

#include <algorithm>
#include <string>

namespace filedeck {

namespace {

constexpr int NOTICE_WIDTH = 558;
constexpr int NOTICE_HEIGHT = 64;
constexpr int NOTICE_TEXT = 1000;

} // namespace

int showTimedNotice(int screenWidth, int top, int ticks, std::string_view text, COLORREF colour) {
    const int w = std::max(screenWidth, NOTICE_WIDTH);
    auto opened = openDialog(NOTICE_DIALOG, (w - NOTICE_WIDTH) / 2, top, NOTICE_WIDTH,
                             NOTICE_HEIGHT, libraryState().currentTitle, "courier new bold", 13);
    if (!opened.ok()) {
        return 0;
    }
    addControl(ControlKind::CentredText, NOTICE_TEXT, "", 4, 12, 548, 16, SS_CENTER | SS_NOPREFIX);
    setDialogBackground(NOTICE_DIALOG, colour);
    showDialog(NOTICE_DIALOG);
    const std::string notice(text);
    HWND label = dialogControl(NOTICE_DIALOG, NOTICE_TEXT);
    SetWindowText(label, notice.c_str());
    SetFocus(label);
    UpdateWindow(opened.value());
    pause(ticks);
    closeDialog(NOTICE_DIALOG);
    return 0;
}

} // namespace filedeck
