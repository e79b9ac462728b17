// Runs a host command given as words (never through a shell).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Its standard output, or nothing when it could not run or failed.
std::optional<std::string> runForOutput(const std::vector<std::string>& argv);
// Feeds `input` to its standard input; true when it ran and succeeded.
bool runWithInput(const std::vector<std::string>& argv, const std::string& input);

} // namespace platform
