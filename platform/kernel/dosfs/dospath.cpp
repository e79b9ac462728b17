#include "kernel/dosfs/dospath.h"

#include "kernel/dosfs/codepage.h"
#include "win/dos.h"

#include <algorithm>

namespace platform::dosfs {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string_view trimmedPart(std::string_view part) {
    if (part == "." || part == "..")
        return part;
    std::size_t end = part.size();
    while (end > 0 && (part[end - 1] == '.' || part[end - 1] == ' '))
        --end;
    return end == 0 ? part : part.substr(0, end); // only periods and blanks: left to fail
}

} // namespace

std::optional<DosPath> splitDosPath(std::string_view path, int& error) {
    if (path.find('\0') != std::string_view::npos) {
        error = dos::InvalidParameter;
        return std::nullopt;
    }
    if (path.empty() || path.size() > maxPathLength) {
        error = dos::PathNotFound;
        return std::nullopt;
    }
    DosPath result;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        char letter = toUpperAnsi(rest[0]);
        if (letter < 'A' || letter > 'Z') {
            error = dos::InvalidDrive;
            return std::nullopt;
        }
        result.drive = letter;
        rest.remove_prefix(2);
    }
    result.absolute = !rest.empty() && isSeparator(rest.front());
    // Room for every part at once: a path is split for each DOS call.
    result.parts.reserve(
        static_cast<std::size_t>(std::count_if(rest.begin(), rest.end(), isSeparator)) + 1);
    std::size_t pos = 0;
    while (pos < rest.size()) {
        if (isSeparator(rest[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < rest.size() && !isSeparator(rest[end]))
            ++end;
        result.parts.emplace_back(trimmedPart(rest.substr(pos, end - pos)));
        pos = end;
    }
    return result;
}

void applyPart(std::vector<std::string>& folders, const std::string& part) {
    if (part == ".")
        return;
    if (part == "..") {
        if (!folders.empty())
            folders.pop_back();
        return;
    }
    folders.push_back(part);
}

std::string joinDosPath(char drive, const std::vector<std::string>& parts) {
    std::string text{drive, ':', '\\'};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text.push_back('\\');
        text += parts[i];
    }
    return text;
}

} // namespace platform::dosfs
