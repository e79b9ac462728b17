// The items LB_DIR and CB_DIR add: the entries of a folder that match a pattern and an
// attribute mask, folders in brackets, drives as "[-c-]".
#pragma once

#include "win/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The texts in the order Windows adds them: files and folders as the search finds them, then
// the drives. Nothing (nullopt) when the pattern names a folder or drive that is not there.
std::optional<std::vector<std::string>> directoryItems(UINT flags, std::string_view pattern);

} // namespace platform
