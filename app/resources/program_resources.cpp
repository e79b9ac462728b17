// The resources compiled into vellory30, found by name through the Load calls.
#include "platform/resources.h"

#include <array>
#include <iterator>

#include "icon_1.xpm"

namespace {

const std::array kProgramResources{
    platform::ResourceEntry{
        .kind = platform::ResourceKind::Icon,
        .name = "ICON_1",
        .xpm = std::span<const char* const>(std::begin(icon_1_xpm), std::end(icon_1_xpm))},
};

[[maybe_unused]] const bool kRegistered = [] {
    platform::registerResources("vellory30", kProgramResources);
    return true;
}();

} // namespace
