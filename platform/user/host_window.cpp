// The host's window is the program's entry in the host's task bar: it shows the caption and
// the icon of the program's active window.
#include "wm.h"

#include "platform/gdiobj.h"
#include "platform/host.h"

namespace platform::wm {

void syncHostWindow() {
    auto& s = state();
    const Window* active = findLive(s.active);
    if (!active || !hostInstalled())
        return;
    // A window without a caption (a bare pop-up) leaves the last one standing.
    if (!active->text.empty() && active->text != s.hostTitle) {
        s.hostTitle = active->text;
        host().setWindowTitle(s.hostTitle);
    }
    HICON icon = active->cls ? active->cls->icon : nullptr;
    if (icon && icon != s.hostIcon) {
        Surface pixels;
        std::vector<std::uint8_t> opaque;
        if (iconImage(icon, pixels, opaque)) {
            s.hostIcon = icon;
            host().setWindowIcon(pixels, opaque);
        }
    }
}

} // namespace platform::wm
