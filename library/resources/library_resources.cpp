// The resources compiled into filedeck3, found by name through LoadIcon.
#include "platform/resources.h"

#include <array>
#include <iterator>

#include "filedeck3.xpm"

namespace {

const std::array kLibraryResources{
    platform::ResourceEntry{
        .kind = platform::ResourceKind::Icon,
        .name = "FILEDECK3",
        .xpm = std::span<const char* const>(std::begin(filedeck3_xpm), std::end(filedeck3_xpm))},
};

[[maybe_unused]] const bool kRegistered = [] {
    platform::registerResources("filedeck3", kLibraryResources);
    return true;
}();

} // namespace
