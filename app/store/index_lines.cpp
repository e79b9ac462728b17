#include "store/index_lines.h"

#include "store/index_entry.h"

#include <algorithm>
#include <cstdint>

namespace vellory {

bool IndexLineReader::feed(std::string_view bytes) {
    while (!lines_.full()) {
        const auto lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            append(bytes);
            break;
        }
        append(bytes.substr(0, lf));
        endLine();
        bytes.remove_prefix(lf + 1);
    }
    return !lines_.full();
}

// Bytes of a line without its LF. A line may not grow past kLineCut bytes, except by a CR
// that may still turn out to stand before the LF.
void IndexLineReader::append(std::string_view bytes) {
    while (!bytes.empty() && !lines_.full()) {
        if (pending_.size() < kLineCut) {
            const auto n = std::min(bytes.size(), kLineCut - pending_.size());
            pending_.append(bytes.substr(0, n));
            bytes.remove_prefix(n);
            continue;
        }
        pending_.push_back(bytes.front());
        bytes.remove_prefix(1);
        if (pending_.size() == kLineCut + 1 && pending_.back() == '\r') {
            continue;
        }
        add(std::string_view(pending_).substr(0, kLineCut));
        pending_.erase(0, kLineCut);
    }
}

void IndexLineReader::endLine() {
    if (!pending_.empty() && pending_.back() == '\r') {
        pending_.pop_back();
    }
    add(pending_);
    pending_.clear();
}

void IndexLineReader::add(std::string_view line) {
    if (!lines_.full()) {
        lines_.add(line);
    }
}

IndexFileVerdict verifyIndexLines(std::span<const std::string> lines,
                                  const std::function<void(int percent)>& progress) {
    const auto n = static_cast<std::int32_t>(lines.size());
    for (std::int32_t i = 0; i < n; ++i) {
        if (lines[static_cast<std::size_t>(i)].size() != kEntryLength) {
            return IndexFileVerdict::Corrupted;
        }
        if (progress) {
            progress(i * 100 / n);
        }
    }
    return n == 0 ? IndexFileVerdict::Empty : IndexFileVerdict::Valid;
}

void verifyTextLines(std::span<const std::string> lines,
                     const std::function<void(int percent)>& progress) {
    const auto n = static_cast<std::int32_t>(lines.size());
    for (std::int32_t i = 0; i < n; ++i) {
        if (lines[static_cast<std::size_t>(i)].size() > kEntryLength) {
            return;
        }
        if (progress) {
            progress(i * 100 / n);
        }
    }
}

} // namespace vellory
