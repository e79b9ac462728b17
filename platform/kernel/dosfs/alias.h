// 8.3 aliases of long names, built the way Windows 95 builds them, numbered ~1, ~2 ...
// in the folder's fixed order so that the same folder always gives the same aliases.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dosfs {

// A character an 8.3 name may hold (letters of either case count).
bool isShortNameChar(char c);
// A valid 8.3 name: base of 1 to 8 and an optional extension of 0 to 3 allowed characters.
bool isShortName(std::string_view name);

// The two parts an alias is numbered from: upper case, blanks and inner periods dropped,
// leading periods removed, other characters an 8.3 name may not hold turned into "_";
// the extension is what follows the last period, cut to 3.
struct AliasBasis {
    std::string base;
    std::string extension;
};
AliasBasis aliasBasis(std::string_view longName);
// basis~N.ext, the base cut so that the whole stays 8 characters.
std::string numberedAlias(const AliasBasis& basis, unsigned n);

struct AliasRequest {
    std::string longName; // as the program sees it (Windows-1252)
    bool exact = true;    // false when the host name could not be spelled
};

// Aliases for a whole folder, one per request, in the order given. A name that is a
// valid 8.3 name (and spelled exactly) is its own alias in upper case; others get
// basis~N.ext. No two aliases are equal, and no alias equals another entry's long name.
std::vector<std::string> assignAliases(std::span<const AliasRequest> names);

} // namespace platform::dosfs
