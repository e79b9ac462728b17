// The files a program ships beside itself (its sound, its help file), found on the host
// wherever the program is: in a build tree beside the program, installed in its data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The host path of a shipped file of that bare name: the program's own folder first, then its
// installed data folder (the program's folder, the data folder relative to it as the build
// configured it, and the program's name: "/usr/local/bin/../share/vellory30"). The name is
// matched without regard to case; a name with a folder or drive in it is never looked up.
std::optional<std::string> programDataFile(std::string_view name);

} // namespace platform
