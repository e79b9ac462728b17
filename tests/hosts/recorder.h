// A window for host tests that notes every message its procedure receives.
#pragma once

#include "win/user.h"

#include <vector>

namespace hosts_test {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Seen>& seen();
// A visible top-level window of the class "Recorder" with the focus; closing it posts WM_QUIT.
HWND createRecorder();
// Takes and dispatches messages until WM_QUIT; returns its exit code.
int pumpUntilQuit();

} // namespace hosts_test
