// The text input: a heading, a red prompt, an edit field and OK and Cancel. Cancelling is
// told by an empty result.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/grey_text.h"
#include "frame/library_state.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "win/user.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace filedeck;

constexpr int HEADING = 1000;
constexpr int PROMPT = 1001;
constexpr int FIELD = 1002;
constexpr int NARROWEST = 200;
constexpr int HEIGHT = 144;
constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr COLORREF RED = RGB(255, 0, 0);

std::string_view textOf(LPCSTR text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

std::string fieldText(HWND field) {
    std::string text(static_cast<std::size_t>(GetWindowTextLength(field)), '\0');
    if (!text.empty()) {
        GetWindowText(field, text.data(), static_cast<int>(text.size()) + 1);
    }
    return text;
}

// Runs the dialog once it is built; the field's text, or empty when the user cancelled.
std::string askForText(HWND field) {
    for (;;) {
        const PolledEvent event = pollEvent();
        if (const auto exit = okCancelReaction(event, INPUT_DIALOG)) {
            if (*exit == DialogExit::Cancel) {
                SetWindowText(field, "");
            }
            return fieldText(field);
        }
    }
}

} // namespace

LONG INPUT_STRING(LPCSTR caption, LPCSTR heading, LPCSTR prompt, LPSTR text, std::int16_t maxLength,
                  LONG width, LONG top) {
    const std::string label = std::string(textOf(prompt)) + " ";
    const std::string defaultText(text != nullptr ? text : "");
    // The caller gives room for the longer of the limit and the default text, and its NUL.
    const std::size_t room = std::max<std::size_t>(std::max<int>(maxLength, 0), defaultText.size());
    const int labelWidth = 8 * static_cast<int>(label.size());
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int w = std::min(std::max(static_cast<int>(width), NARROWEST), screenWidth - 4);

    setGreyText(RED);
    std::string entered;
    auto opened = openDialog(INPUT_DIALOG, (screenWidth - w) / 2, static_cast<int>(top), w, HEIGHT,
                             textOf(caption), "courier new", 13);
    if (opened.ok()) {
        addControl(ControlKind::CentredText, HEADING, textOf(heading), 10, 10, w - 20, 20);
        addControl(ControlKind::RightText, PROMPT, label, 10, 40, labelWidth, 20,
                   SS_RIGHT | WS_DISABLED);
        HWND field = addControl(ControlKind::Edit, FIELD, "", labelWidth + 10, 38,
                                w - labelWidth - 20, 20, ES_LEFT | WS_BORDER | WS_TABSTOP);
        addBorlandButton(IDOK, w / 2 - 84, 70, 64, 40, WS_TABSTOP);
        addBorlandButton(IDCANCEL, w / 2 + 20, 70, 64, 40, WS_TABSTOP);
        // The limit holds the typing only: a longer default text is shown whole.
        SendMessage(field, EM_LIMITTEXT, static_cast<WPARAM>(std::max<int>(maxLength, 0)), 0);
        SetWindowText(field, defaultText.c_str());
        showDialog(INPUT_DIALOG);
        setDialogBackground(INPUT_DIALOG, GREY);
        threeBeeps();
        SetFocus(field);
        entered = askForText(field);
        waitMouseRelease();
        closeDialog(INPUT_DIALOG);
    }
    restoreGreyText();
    if (text != nullptr) {
        entered.resize(std::min(entered.size(), room));
        std::memcpy(text, entered.c_str(), entered.size() + 1);
    }
    return 0;
}
