// The window classes of the program's own dialogs and windows, registered on first use.
#pragma once

#include "win/windows.h"

namespace vellory {

// Registers the class unless it exists: arrow cursor, the given procedure, style and brush.
inline void registerWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure,
                                UINT style = 0, HBRUSH background = nullptr) {
    WNDCLASS wc{};
    if (GetClassInfo(instance, name, &wc)) {
        return;
    }
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace vellory
