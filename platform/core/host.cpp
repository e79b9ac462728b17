/*
 * Keeps the one installed Host and a list of pending deadlines in milliseconds. setHost must come
 * before the first host() call, which otherwise aborts the program.
 */
#include "platform/host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

std::unique_ptr<Host>& installed() {
    static std::unique_ptr<Host> h;
    return h;
}

std::vector<std::uint64_t>& deadlines() {
    static std::vector<std::uint64_t> d;
    return d;
}

} // namespace

Host& host() {
    auto& h = installed();
    if (!h) {
        std::fputs("platform: no host installed\n", stderr);
        std::abort();
    }
    return *h;
}

void setHost(std::unique_ptr<Host> h) { installed() = std::move(h); }
bool hostInstalled() { return installed() != nullptr; }

void addDeadline(std::uint64_t atMs) { deadlines().push_back(atMs); }

// Removes at most one deadline, the earliest; one equal to nowMs is due. Equal deadlines are
// separate entries, so a caller repeats the call until it gets nothing.
std::optional<std::uint64_t> takeDeadlineDue(std::uint64_t nowMs) {
    auto& d = deadlines();
    auto it = std::min_element(d.begin(), d.end());
    if (it == d.end() || *it > nowMs)
        return std::nullopt;
    std::uint64_t at = *it;
    d.erase(it);
    return at;
}

std::optional<std::uint64_t> nextDeadline() {
    auto& d = deadlines();
    auto it = std::min_element(d.begin(), d.end());
    if (it == d.end())
        return std::nullopt;
    return *it;
}

} // namespace platform
