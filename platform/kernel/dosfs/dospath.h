// DOS path text: "X:\A\B", "A\B", "\A", "X:A", "." and "..", either slash, repeated
// separators. Splitting is lexical; the folder tree is consulted elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dosfs {

// The longest path the program may pass, without its terminating NUL.
constexpr std::size_t maxPathLength = 259;

struct DosPath {
    char drive = 0;        // 'A' to 'Z' when the text names a drive
    bool absolute = false; // begins at the root of its drive
    std::vector<std::string> parts;
};

// Splits a path. Trailing periods and blanks of a component are dropped as Windows does
// ("NAME." is NAME). Fails with a DOS error: empty or too long (3), a NUL inside (87),
// a drive that is not a letter (15).
std::optional<DosPath> splitDosPath(std::string_view path, int& error);

// Applies "." and ".." to a list of folder names; ".." at the root stays at the root.
void applyPart(std::vector<std::string>& folders, const std::string& part);

// "X:\A\B" (the root is "X:\").
std::string joinDosPath(char drive, const std::vector<std::string>& parts);

} // namespace platform::dosfs
