// Work the platform does while the program polls, such as ending a sound with its notice.
#include "platform/host.h"

#include <vector>

namespace platform {
namespace {

std::vector<std::function<bool()>>& hooks() {
    static std::vector<std::function<bool()>> list;
    return list;
}

} // namespace

void addPollHook(std::function<bool()> hook) {
    hooks().push_back(std::move(hook));
}

bool runPollHooks() {
    bool posted = false;
    for (auto& hook : hooks())
        posted = hook() || posted;
    return posted;
}

} // namespace platform
