// How the program names files in messages, captions and backups.
#pragma once

#include <string>
#include <string_view>

namespace vellory {

// The text after the last backslash, or the whole path when it has none.
std::string bareFileName(std::string_view path);
// The bare file name in upper case, as messages show files.
std::string displayName(std::string_view path);
// The text itself when it fits in n characters; otherwise its first 3, "..." and its last
// n - 6 characters, n in all.
std::string shortenPath(std::string_view text, int n);
// "NAME.EXT" -> "NAME.bak" (up to the first dot); a name without a dot gets ".bak" appended.
std::string backupFileName(std::string_view name);

} // namespace vellory
