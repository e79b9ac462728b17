/*
 * Runs a real window program around a scripted menu bar and keeps a record of the menu messages
 * its window procedure receives. The entry registers the scripts as text resources before loading
 * the bar, measures the client area on both sides of attaching it, runs the optional hook and then
 * pumps messages until WM_QUIT. Tests and program share one Program object, through which the hook
 * goes in and the results come out.
 */
#include "menu_program.h"

#include "platform/resources.h"

#include <array>

namespace menutest {

const char* const MENU_SCRIPT = R"(TEST_MENU MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&Open", 100
    POPUP "&Recent"
    BEGIN
      MENUITEM "&One", 110
      MENUITEM "&Two", 111
    END
    MENUITEM SEPARATOR
    MENUITEM "&Bubble", 101, CHECKED
    MENUITEM "&Grey", 102, GRAYED
    MENUITEM "E&xit", 103
  END
  POPUP "&Data"
  BEGIN
    MENUITEM "&Name", 200
  END
  POPUP "&Help", HELP
  BEGIN
    MENUITEM "&About", 300
  END
END
)";

namespace {

const char* const BROKEN_SCRIPT = "BROKEN MENU\n"
                                  "BEGIN\n"
                                  "  MENUITEM \"&Open\", 100\n"
                                  "  POPUP \"&File\"\n"
                                  "  MENUITEM \"&Lost\", 1\n"
                                  "END\n";

const std::array RESOURCES{
    platform::ResourceEntry{
        .kind = platform::ResourceKind::Text, .name = "TEST_MENU", .xpm = {}, .text = MENU_SCRIPT},
    platform::ResourceEntry{
        .kind = platform::ResourceKind::Text, .name = "BROKEN", .xpm = {}, .text = BROKEN_SCRIPT},
};

bool recorded(UINT message) {
    switch (message) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        return true;
    default:
        return false;
    }
}

LRESULT recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the default handling, because that may run a whole menu loop before it
    // returns.
    if (recorded(message))
        program().seen.push_back(Seen{message, wParam, lParam});
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

std::vector<Seen> Program::messages(UINT message) const {
    std::vector<Seen> found;
    for (const Seen& s : seen)
        if (s.message == message)
            found.push_back(s);
    return found;
}

Program& program() {
    // Built on the first call, so a test can set beforeLoop before the program starts.
    static Program p;
    return p;
}

int runMenuProgram() {
    platform::registerResources("menutest", RESOURCES);
    WNDCLASS wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = "MenuTest";
    // Win32 takes a system colour as a brush when its index is raised by one, which keeps index 0
    // apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1));
    RegisterClass(&wc);
    Program& p = program();
    p.window = CreateWindow("MenuTest", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                            nullptr, nullptr, nullptr, nullptr);
    GetClientRect(p.window, &p.clientBefore);
    p.bar = LoadMenu(nullptr, "TEST_MENU");
    SetMenu(p.window, p.bar);
    GetClientRect(p.window, &p.clientAfter);
    if (p.beforeLoop)
        p.beforeLoop(p);
    MSG msg{};
    for (;;) {
        // PeekMessage returns at once when the queue is empty, and the loop then simply comes
        // round again.
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == WM_QUIT)
            return static_cast<int>(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace menutest
