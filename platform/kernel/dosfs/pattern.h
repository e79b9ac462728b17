// Search patterns: "?" and "*" as DOS reads them against 8.3 names, and as Windows reads
// them against long names.
#pragma once

#include <string_view>

namespace platform::dosfs {

bool hasWildcards(std::string_view pattern);

// DOS: the pattern and the name are laid out as 8 + 3 blank-padded fields; "*" fills the
// rest of its field with "?", and "?" matches any character or the padding. So "*.*"
// matches every name, "A?.TXT" matches A.TXT and "*" only names without an extension.
bool matchShortPattern(std::string_view pattern, std::string_view shortName);

// True when the pattern loses nothing laid out in those fields: one period at most, parts
// of 8 and 3 characters at most, and a "*" only at the end of its part.
bool fitsShortFields(std::string_view pattern);

// Windows: "*" matches any run of characters, "?" one character; a trailing ".*" also
// matches a name without a period. Case is ignored.
bool matchLongPattern(std::string_view pattern, std::string_view longName);

} // namespace platform::dosfs
