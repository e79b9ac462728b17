// The system colour table with the Windows 95 defaults, and its brushes.
#include "wm.h"

#include "win/gdi.h"

namespace platform::wm {

void resetSysColors() {
    static constexpr COLORREF defaults[25] = {
        RGB(192, 192, 192), // scroll bar
        RGB(0, 128, 128),   // desktop
        RGB(0, 0, 128),     // active caption
        RGB(128, 128, 128), // inactive caption
        RGB(192, 192, 192), // menu
        RGB(255, 255, 255), // window
        RGB(0, 0, 0),       // window frame
        RGB(0, 0, 0),       // menu text
        RGB(0, 0, 0),       // window text
        RGB(255, 255, 255), // caption text
        RGB(192, 192, 192), // active border
        RGB(192, 192, 192), // inactive border
        RGB(128, 128, 128), // application workspace
        RGB(0, 0, 128),     // highlight
        RGB(255, 255, 255), // highlight text
        RGB(192, 192, 192), // button face
        RGB(128, 128, 128), // button shadow
        RGB(128, 128, 128), // grey text
        RGB(0, 0, 0),       // button text
        RGB(192, 192, 192), // inactive caption text
        RGB(255, 255, 255), // button highlight
        RGB(0, 0, 0),       // 3-D dark shadow
        RGB(192, 192, 192), // 3-D light
        RGB(0, 0, 0),       // tooltip text
        RGB(255, 255, 225), // tooltip background
    };
    auto& s = state();
    for (std::size_t i = 0; i < s.sysColors.size(); ++i)
        s.sysColors[i] = defaults[i];
}

} // namespace platform::wm

using namespace platform::wm;

DWORD GetSysColor(int index) {
    auto& s = state();
    if (index < 0 || index >= static_cast<int>(s.sysColors.size()))
        return 0;
    return s.sysColors[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
    auto& s = state();
    if (index < 0 || index >= static_cast<int>(s.sysColors.size()))
        return nullptr;
    auto i = static_cast<std::size_t>(index);
    if (!s.sysBrushes[i])
        s.sysBrushes[i] = CreateSolidBrush(s.sysColors[i]);
    return s.sysBrushes[i];
}

BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors) {
    if (count <= 0 || !indexes || !colors)
        return FALSE;
    auto& s = state();
    for (int k = 0; k < count; ++k) {
        int index = indexes[k];
        if (index < 0 || index >= static_cast<int>(s.sysColors.size()))
            continue;
        auto i = static_cast<std::size_t>(index);
        s.sysColors[i] = colors[k] & 0x00FFFFFF;
        // A program may still hold the old brush; it stays valid, but is no longer the
        // system's.
        if (s.sysBrushes[i])
            s.retiredBrushes.push_back(s.sysBrushes[i]);
        s.sysBrushes[i] = nullptr;
    }
    // The caption's pictures were painted in the old colours.
    s.captionPictures.clear();
    if (!s.desktop)
        return TRUE;
    std::vector<HWND> tops;
    for (Window* w : s.desktop->children)
        tops.push_back(w->hwnd);
    for (HWND h : tops)
        if (Window* w = findLive(h))
            send(w, WM_SYSCOLORCHANGE, 0, 0);
    invalidateEverything();
    return TRUE;
}
