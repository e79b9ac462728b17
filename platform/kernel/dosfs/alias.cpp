/*
 * Gives the entries of a folder unique upper-case 8.3 names. Entries that may keep their own name
 * claim it first; the rest get a shortened base with ~1, ~2 and so on. A shared set of taken names
 * links the two passes, so their order matters.
 */
#include "kernel/dosfs/alias.h"

#include "kernel/dosfs/codepage.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace platform::dosfs {
namespace {

constexpr std::size_t baseLimit = 8;
constexpr std::size_t extensionLimit = 3;

char aliasChar(char c) {
    return isShortNameChar(c) ? toUpperAnsi(c) : '_';
}

// The limit counts kept characters, as spaces and dots are dropped before they use up room.
std::string cleaned(std::string_view part, std::size_t limit) {
    std::string out;
    for (char c : part) {
        if (out.size() == limit)
            break;
        if (c == ' ' || c == '.')
            continue;
        out.push_back(aliasChar(c));
    }
    return out;
}

} // namespace

bool isShortNameChar(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80)
        return u != 0xA0 && isNameByte(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// A second dot fails too: "A.B.C" leaves the extension "B.C", which fits in three characters, but
// a dot is no short name character.
bool isShortName(std::string_view name) {
    std::size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension;
    if (dot != std::string_view::npos) {
        extension = name.substr(dot + 1);
        if (extension.empty())
            return false; // "NAME." is no name DOS would store
    }
    if (base.empty() || base.size() > baseLimit || extension.size() > extensionLimit)
        return false;
    for (char c : base)
        if (!isShortNameChar(c))
            return false;
    for (char c : extension)
        if (!isShortNameChar(c))
            return false;
    return true;
}

// The tail takes its room from the base: LONGNAME with 12 gives LONGN~12. More than seven digits
// would make the subtraction wrap around, which the loop bound in assignAliases prevents.
std::string numberedAlias(const AliasBasis& basis, unsigned n) {
    std::string tail(1, '~');
    tail += std::to_string(n);
    std::string base = basis.base.substr(0, baseLimit - tail.size());
    std::string alias = base + tail;
    if (!basis.extension.empty()) {
        alias += '.';
        alias += basis.extension;
    }
    return alias;
}

// Leading dots don't count as an extension, so ".profile" gives PROFILE alone, while
// "archive.tar.gz" gives ARCHIVETAR and GZ. The base stays uncut here, since its room depends on
// the number.
AliasBasis aliasBasis(std::string_view longName) {
    std::size_t first = longName.find_first_not_of('.');
    std::string_view name = first == std::string_view::npos ? "" : longName.substr(first);
    std::size_t dot = name.rfind('.');
    AliasBasis basis;
    if (dot == std::string_view::npos) {
        basis.base = cleaned(name, name.size());
    } else {
        basis.base = cleaned(name.substr(0, dot), dot);
        basis.extension = cleaned(name.substr(dot + 1), extensionLimit);
    }
    if (basis.base.empty())
        basis.base.push_back('_');
    return basis;
}

// The result runs parallel to the input: alias i belongs to name i.
std::vector<std::string> assignAliases(std::span<const AliasRequest> names) {
    std::vector<std::string> aliases(names.size());
    std::unordered_set<std::string> taken;
    taken.reserve(names.size() * 2);

    // Names that are already 8.3 names keep themselves; the first in order wins a tie.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].exact || !isShortName(names[i].longName))
            continue;
        std::string upper = toUpperAnsi(names[i].longName);
        // A name that loses the tie keeps an empty alias, which sends it to the numbering loop
        // below.
        if (taken.insert(upper).second)
            aliases[i] = std::move(upper);
    }
    // A numbered alias may not be spelled like any entry's long name either.
    for (const AliasRequest& request : names)
        taken.insert(toUpperAnsi(request.longName));

    // The next number to try per basis, so that a folder of similar names stays linear.
    // Bases that agree in their first 6 characters give the same candidates (~1 to ~9
    // keep 6, longer numbers fewer), so they share one counter.
    std::unordered_map<std::string, unsigned> nextNumber;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!aliases[i].empty())
            continue;
        AliasBasis basis = aliasBasis(names[i].longName);
        // "Letter one.txt" and "Letter two.txt" share the key LETTER.TXT and become LETTER~1.TXT
        // and LETTER~2.TXT.
        std::string key = basis.base.substr(0, baseLimit - 2);
        key += '.';
        key += basis.extension;
        // A new key starts at zero, which the loop turns into 1. The reference writes the advanced
        // number back to the map.
        unsigned& n = nextNumber[key];
        for (n = n == 0 ? 1 : n; n < 10000000; ++n) {
            std::string candidate = numberedAlias(basis, n);
            // The insert both tests and reserves the candidate. If no number is free, the alias
            // stays empty.
            if (taken.insert(candidate).second) {
                aliases[i] = std::move(candidate);
                ++n;
                break;
            }
        }
    }
    return aliases;
}

} // namespace platform::dosfs
