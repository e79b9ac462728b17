// The check of a name the user typed for a new file or folder. The name must stand for one
// entry of the folder shown: nothing that climbs out of it, names another folder or drive,
// matches several entries or does not fit the file system's paths.
#pragma once

#include "frame/pane_moves.h"

#include <optional>
#include <string>
#include <string_view>

namespace filedeck {

// What the name is to stand for: a folder must leave room to be listed as well.
enum class NewEntry { File, Folder };

// Empty when the name may be made in the folder (a full path ending with "\"); otherwise
// the message that tells the user why not, its lines joined by the line break.
std::optional<std::string> newNameProblem(std::string_view folder, std::string_view name,
                                          std::string_view lineBreak,
                                          NewEntry entry = NewEntry::File);

} // namespace filedeck
