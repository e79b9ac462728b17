// The system's own resources: the icons LoadIcon(NULL, IDI_*) gives.
#include "registry.h"

#include <array>
#include <iterator>

#include "art/application.xpm"
#include "art/error.xpm"
#include "art/information.xpm"
#include "art/question.xpm"
#include "art/warning.xpm"

namespace {

// The line count is deduced from the array type, so it follows the included art. The span refers
// to the array and copies nothing.
template <std::size_t N> std::span<const char* const> art(const char* const (&lines)[N]) {
    return std::span<const char* const>(std::begin(lines), std::end(lines));
}

// Names are written as "#N" because resourceName turns a numeric id into that form. "#32512" and
// "#32517" share one picture.
const std::array SYSTEM_RESOURCES{
    platform::ResourceEntry{platform::ResourceKind::Icon, "#32512", art(application_xpm), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Icon, "#32513", art(error_xpm), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Icon, "#32514", art(question_xpm), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Icon, "#32515", art(warning_xpm), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Icon, "#32516", art(information_xpm), nullptr},
    platform::ResourceEntry{platform::ResourceKind::Icon, "#32517", art(application_xpm), nullptr},
};

} // namespace

namespace platform::resources {

// The view stays valid after the call because the array has static storage, which the registry's
// table relies on.
std::span<const ResourceEntry> systemResources() {
    return SYSTEM_RESOURCES;
}

} // namespace platform::resources
