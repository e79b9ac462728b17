/*
 * Looks up a text run by hash and colours among a few recent ones, and gives the least recently
 * used place to a new run when all are taken.
 */
#include "run_pictures.h"

#include <algorithm>
#include <functional>

namespace platform::gdi {

// The result points into runs_ and holds until the next call, which may grow the vector or reuse
// the entry.
RunPictures::Run* RunPictures::find(std::string_view text, std::uint32_t fore, std::uint32_t back) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    ++clock_;
    auto remember = [&](Run& run) {
        run = Run{};
        run.hash = hash;
        run.fore = fore;
        run.back = back;
        run.used = clock_;
    };
    for (Run& run : runs_) {
        if (run.hash != hash || run.fore != fore || run.back != back)
            continue;
        // Another text of the same hash starts afresh.
        if (run.state != State::Seen && run.text != text) {
            remember(run);
            return nullptr;
        }
        run.used = clock_;
        return &run;
    }
    if (runs_.size() < kept)
        remember(runs_.emplace_back());
    else
        remember(*std::ranges::min_element(runs_, {}, &Run::used));
    return nullptr;
}

} // namespace platform::gdi
