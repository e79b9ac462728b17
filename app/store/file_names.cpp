#include "store/file_names.h"

#include "store/ansi_text.h"

#include <algorithm>

namespace vellory {

std::string bareFileName(std::string_view path) {
    const auto slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string displayName(std::string_view path) {
    return toUpperAnsi(bareFileName(path));
}

std::string shortenPath(std::string_view text, int n) {
    const std::size_t limit = static_cast<std::size_t>(std::max(n, 0));
    if (text.size() <= limit) {
        return std::string(text);
    }
    // Below 6 the tail is empty and only the head and the dots remain.
    const std::size_t tail = limit > 6 ? limit - 6 : 0;
    std::string out(text.substr(0, 3));
    out += "...";
    out += text.substr(text.size() - tail);
    return out;
}

std::string backupFileName(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) {
        return std::string(name) + ".bak";
    }
    return std::string(name.substr(0, dot + 1)) + "bak";
}

} // namespace vellory
