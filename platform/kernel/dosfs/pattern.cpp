/*
 * Decides whether a file name answers to a search pattern, by two separate rules. The short rule
 * lays pattern and name out as 11 fixed characters and compares them position by position; the
 * long rule runs a backtracking match over the whole text. Both fold case through toUpperAnsi, and
 * an empty pattern or name matches nothing. The functions keep no state between calls.
 */
#include "kernel/dosfs/pattern.h"

#include "kernel/dosfs/codepage.h"

#include <array>

namespace platform::dosfs {
namespace {

using Fields = std::array<char, 11>;

// Lays a name or pattern out as the 11 characters of a directory entry.
Fields layOut(std::string_view text, bool expandStars) {
    Fields fields;
    fields.fill(' ');
    std::size_t dot = text.find('.');
    auto fill = [&](std::string_view part, std::size_t first, std::size_t size) {
        for (std::size_t i = 0; i < part.size() && i < size; ++i) {
            if (expandStars && part[i] == '*') {
                for (std::size_t j = i; j < size; ++j)
                    fields[first + j] = '?';
                return;
            }
            fields[first + i] = toUpperAnsi(part[i]);
        }
    };
    // Without a period dot is npos, so substr takes the whole text as the base and the extension
    // stays blank.
    fill(text.substr(0, dot), 0, 8);
    if (dot != std::string_view::npos)
        fill(text.substr(dot + 1), 8, 3);
    return fields;
}

// Keeps the last "*" seen and, on a mismatch, lets that star take one more character and retries.
// "*ab" on "aab" matches the first a, fails on b against a, then resumes at index 1 and succeeds.
// Going back to an earlier star is not needed, since the latest one can absorb the same
// characters.
bool globMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || toUpperAnsi(pattern[p]) == toUpperAnsi(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run; anything else left over fails.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool hasWildcards(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

bool matchShortPattern(std::string_view pattern, std::string_view shortName) {
    if (pattern.empty() || shortName.empty())
        return false;
    // A second period can be in no 8.3 name, nor a name longer than its fields.
    std::size_t dot = shortName.find('.');
    std::size_t baseSize = dot == std::string_view::npos ? shortName.size() : dot;
    std::size_t extensionSize = dot == std::string_view::npos ? 0 : shortName.size() - dot - 1;
    if (baseSize > 8 || extensionSize > 3 ||
        (dot != std::string_view::npos && shortName.find('.', dot + 1) != std::string_view::npos))
        return false;
    Fields want = layOut(pattern, true);
    Fields have = layOut(shortName, false);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i] != '?' && want[i] != have[i])
            return false;
    return true;
}

bool fitsShortFields(std::string_view pattern) {
    std::size_t dot = pattern.find('.');
    if (dot != std::string_view::npos && pattern.find('.', dot + 1) != std::string_view::npos)
        return false;
    std::string_view base = pattern.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : pattern.substr(dot + 1);
    auto fits = [](std::string_view part, std::size_t size) {
        std::size_t star = part.find('*');
        return part.size() <= size && (star == std::string_view::npos || star + 1 == part.size());
    };
    return fits(base, 8) && fits(extension, 3);
}

bool matchLongPattern(std::string_view pattern, std::string_view longName) {
    if (pattern.empty() || longName.empty())
        return false;
    if (globMatch(pattern, longName))
        return true;
    // "README.*" is retried as "README", so it finds the bare name.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        longName.find('.') == std::string_view::npos)
        return globMatch(pattern.substr(0, pattern.size() - 2), longName);
    return false;
}

} // namespace platform::dosfs
