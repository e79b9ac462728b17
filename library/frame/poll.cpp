#include "frame/poll.h"

#include "frame/dialog.h"
#include "frame/library_state.h"
#include "frame/signals.h"
#include "win/user.h"

namespace filedeck {

namespace {

PolledEvent eventOf(const MSG& msg) {
    return {true, msg.message, msg.wParam, msg.lParam, msg.hwnd, msg.time, msg.pt};
}

bool takenByADialog(MSG& msg) {
    for (int n = FIRST_WINDOW_NUMBER; n <= LAST_WINDOW_NUMBER; ++n) {
        if (auto dialog = libraryState().windows.find(WindowFamily::Dialog, n)) {
            if (IsDialogMessage(dialog->window, &msg)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void reportToPoll(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG report{};
    report.hwnd = window;
    report.message = message;
    report.wParam = wParam;
    report.lParam = lParam;
    libraryState().pollReport = report;
}

PolledEvent pollEvent() {
    MSG msg{};
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        return {};
    }
    LibraryState& state = libraryState();
    state.pollReport.reset();
    if (!takenByADialog(msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    PolledEvent event = eventOf(msg);
    if (state.pollReport) {
        const MSG& report = *state.pollReport;
        event.message = report.message;
        event.wParam = report.wParam;
        event.lParam = report.lParam;
        event.window = report.hwnd;
        state.pollReport.reset();
    }
    return event;
}

void dropCharacterOf(const PolledEvent& key) {
    // One look: a look that finds nothing waits up to a tick for the host.
    MSG stray{};
    if (PeekMessage(&stray, key.window, WM_CHAR, WM_CHAR, PM_NOREMOVE) &&
        (stray.wParam == key.wParam || stray.wParam == (key.wParam | 0x20))) {
        PeekMessage(&stray, key.window, WM_CHAR, WM_CHAR, PM_REMOVE);
    }
}

std::optional<DialogExit> okCancelReaction(const PolledEvent& event, int dialogNumber) {
    if (!event.any) {
        return std::nullopt;
    }
    switch (event.message) {
    case WM_SYSKEYDOWN:
        if (event.wParam == 'O') {
            pressButton(dialogNumber, IDOK);
            return DialogExit::Ok;
        }
        if (event.wParam == 'C' || event.wParam == VK_F4) {
            pressButton(dialogNumber, IDCANCEL);
            return DialogExit::Cancel;
        }
        break;
    case WM_COMMAND:
        if (event.command() == IDOK) {
            return DialogExit::Ok;
        }
        if (event.command() == IDCANCEL) {
            return DialogExit::Cancel;
        }
        break;
    case WM_RBUTTONDOWN:
        return DialogExit::Cancel;
    case WM_CLOSE:
        // Alt+F4 reaches the loop as the dialog's close request.
        if (event.window == dialogWindow(dialogNumber)) {
            pressButton(dialogNumber, IDCANCEL);
            return DialogExit::Cancel;
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace filedeck
