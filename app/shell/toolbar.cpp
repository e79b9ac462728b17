#include "shell/toolbar.h"

#include "shell/shell_state.h"

#include "win/windows.h"

#include <vector>

namespace vellory {

void createToolbar() {
    ShellState& s = shellState();
    const ToolbarConstants& bar = s.toolbar;
    std::vector<TBBUTTON> buttons;
    for (int i = 0; i < bar.buttonCount; ++i) {
        buttons.push_back({.iBitmap = i,
                           .idCommand = kFirstButtonCommand + i,
                           .fsState = TBSTATE_ENABLED,
                           .fsStyle = TBSTYLE_BUTTON,
                           .dwData = 0,
                           .iString = 1});
    }
    // No strings and no answers to tip requests: the bubble help explains the buttons.
    s.toolbarWindow =
        CreateToolbarEx(s.mainWindow, WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_TOOLTIPS,
                        static_cast<UINT>(bar.controlId), bar.buttonCount, nullptr,
                        reinterpret_cast<std::uintptr_t>(s.bitmaps.toolbarStrip), buttons.data(),
                        bar.buttonCount, 0, 0, bar.imageSize, bar.imageSize, sizeof(TBBUTTON));
    if (s.toolbarWindow) {
        SendMessage(s.toolbarWindow, WM_SIZE, 0, 0);
    }
}

} // namespace vellory
