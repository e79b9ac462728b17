#include "frame/list_lines.h"

#include <algorithm>

namespace filedeck {

ListLineReader::ListLineReader(std::int64_t most)
    : most_(std::clamp<std::int64_t>(most, 0, MOST_LIST_LINES)) {}

void ListLineReader::endLine() {
    lines_.push_back(std::move(pending_));
    pending_.clear();
    pendingStarted_ = false;
}

bool ListLineReader::feed(std::string_view bytes) {
    while (!bytes.empty() && !full()) {
        pendingStarted_ = true;
        const std::size_t lf = bytes.find('\n');
        std::string_view piece = bytes.substr(0, lf);
        // A CR held back from the last piece belongs to the line unless LF comes now.
        if (pendingCr_ && lf != 0) {
            if (pending_.size() < LONGEST_LIST_LINE) {
                pending_ += '\r';
            }
        }
        pendingCr_ = false;
        if (lf == std::string_view::npos && !piece.empty() && piece.back() == '\r') {
            pendingCr_ = true;
            piece.remove_suffix(1);
        } else if (lf != std::string_view::npos && !piece.empty() && piece.back() == '\r') {
            piece.remove_suffix(1);
        }
        const std::size_t room = LONGEST_LIST_LINE - std::min(pending_.size(), LONGEST_LIST_LINE);
        pending_.append(piece.substr(0, room));
        if (lf == std::string_view::npos) {
            return true;
        }
        endLine();
        bytes.remove_prefix(lf + 1);
    }
    return !full();
}

std::vector<std::string> ListLineReader::finish() {
    if (pendingCr_ && pending_.size() < LONGEST_LIST_LINE) {
        pending_ += '\r';
    }
    pendingCr_ = false;
    if (pendingStarted_ && !full()) {
        endLine();
    }
    return std::move(lines_);
}

} // namespace filedeck
