// Any bytes as a menu script: read, build, lay out and free without a fault.
#include "menus/menu_build.h"
#include "menus/menu_layout.h"
#include "menus/menu_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Gives six pixels for each byte and a fixed height of 13, so layout needs neither a font nor a
// device context and depends on the input alone.
SIZE fixedWidth(std::string_view text, bool) {
    return SIZE{static_cast<int>(text.size()) * 6, 13};
}

void layOut(HMENU handle, int depth) {
    const platform::menus::Menu* menu = platform::menus::findMenu(handle);
    // An item without a popup has no submenu handle, which ends the recursion here; menus at
    // depths 0 to 10 are laid out.
    if (!menu || depth > 10)
        return;
    platform::menus::layoutMenuBar(*menu, 300, fixedWidth);
    platform::menus::layoutPopup(*menu, fixedWidth);
    for (int i = 0; i < GetMenuItemCount(handle); ++i)
        layOut(GetSubMenu(handle, i), depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::menus::MenuScript script = platform::menus::parseMenuScript(text);
    for (const auto& menu : script.menus) {
        HMENU handle = platform::menus::buildMenu(menu);
        layOut(handle, 0);
        // Destroying the top menu also frees the popups attached to it, so this has to follow
        // layOut.
        DestroyMenu(handle);
    }
    // The same bytes also go through the one-call route, where a null handle is an accepted
    // result.
    std::string error;
    if (HMENU handle = platform::menus::menuFromScript(text, "M", error))
        DestroyMenu(handle);
    return 0;
}
