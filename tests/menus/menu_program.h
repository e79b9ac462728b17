// A small program for the menu scenarios: one overlapped window with a menu bar loaded from
// the script below, recording the menu messages it receives.
#pragma once

#include "win/windows.h"

#include <functional>
#include <optional>
#include <vector>

namespace menutest {

// The test menu: "&File" (Open 100, "&Recent" > One 110 / Two 111, separator, Bubble 101
// checked, Grey 102 greyed, Exit 103), "&Data" (Name 200), "&Help" at the right (About 300).
extern const char* const MENU_SCRIPT;

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the program saw; the test reads it only while the program waits for input.
struct Program {
    HWND window = nullptr;
    HMENU bar = nullptr;
    RECT clientBefore{};
    RECT clientAfter{};
    std::vector<Seen> seen;
    // Runs on the program thread after the window and its menu exist, before the loop.
    std::function<void(Program&)> beforeLoop;

    std::vector<Seen> messages(UINT message) const;
    HMENU file() const { return GetSubMenu(bar, 0); }
};

Program& program();
// The program's entry.
int runMenuProgram();

} // namespace menutest
