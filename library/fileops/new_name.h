// The check of a name the user typed for a new file or folder. The name must stand for one
// entry of the folder shown: nothing that climbs out of it, names another folder or drive,
// matches several entries or does not fit the file system's paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace filedeck {

// The longest path the DOS view takes, without its NUL.
constexpr std::size_t LONGEST_PATH = 259;

// Empty when the name may be made in the folder (a full path ending with "\"); otherwise
// the message that tells the user why not, its lines joined by the line break.
std::optional<std::string> newNameProblem(std::string_view folder, std::string_view name,
                                          std::string_view lineBreak);

} // namespace filedeck
