// The pictures of the BWCC buttons, drawn by us as XPM and compiled in under the BWCC module.
#include "button_art.h"

#include "platform/resources.h"
#include "win/kernel.h"
#include "win/resources.h"

#include <array>
#include <iterator>

#include "resources/abort.xpm"
#include "resources/check.xpm"
#include "resources/cross.xpm"
#include "resources/ignore.xpm"
#include "resources/no.xpm"
#include "resources/retry.xpm"

namespace platform {

namespace {

template <std::size_t N> std::span<const char* const> art(const char* const (&lines)[N]) {
    return std::span<const char* const>(std::begin(lines), std::end(lines));
}

const std::array BUTTON_ART{
    ResourceEntry{ResourceKind::Icon, "BORBTN_OK", art(check_xpm), nullptr},
    ResourceEntry{ResourceKind::Icon, "BORBTN_CANCEL", art(cross_xpm), nullptr},
    ResourceEntry{ResourceKind::Icon, "BORBTN_ABORT", art(abort_xpm), nullptr},
    ResourceEntry{ResourceKind::Icon, "BORBTN_RETRY", art(retry_xpm), nullptr},
    ResourceEntry{ResourceKind::Icon, "BORBTN_IGNORE", art(ignore_xpm), nullptr},
    ResourceEntry{ResourceKind::Icon, "BORBTN_NO", art(no_xpm), nullptr},
};

HINSTANCE bwccInstance() {
    // Registered on first use, when the kernel knows the BWCC module.
    static const HINSTANCE instance = [] {
        HINSTANCE h = GetModuleHandle("BWCC");
        registerResources("BWCC", BUTTON_ART);
        bindResourceInstance(h, "BWCC");
        return h;
    }();
    return instance;
}

} // namespace

LPCSTR buttonArtName(int id) {
    switch (id) {
    case 1: // IDOK
    case 6: // IDYES: the same check as OK
        return "BORBTN_OK";
    case 2:
        return "BORBTN_CANCEL";
    case 3:
        return "BORBTN_ABORT";
    case 4:
        return "BORBTN_RETRY";
    case 5:
        return "BORBTN_IGNORE";
    case 7:
        return "BORBTN_NO";
    default:
        return nullptr;
    }
}

HICON buttonArt(int id) {
    LPCSTR name = buttonArtName(id);
    return name != nullptr ? LoadIcon(bwccInstance(), name) : nullptr;
}

} // namespace platform
