/*
 * Finds a data file by its bare name, first beside the running executable, then in a data folder
 * that carries the executable's own file name. Both places get the same search, which falls back
 * from the exact spelling to one that ignores case. The result is empty when neither place has the
 * file.
 */
#include "platform/data_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#ifndef PLATFORM_DATA_FROM_PROGRAM
// Joined to the program's folder, so /opt/bin/demo looks in /opt/bin/../share/demo.
#define PLATFORM_DATA_FROM_PROGRAM "../share"
#endif

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A regular file of that name in the folder, the exact spelling first.
std::optional<std::string> fileIn(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    const fs::path exact = folder / std::string(name);
    if (fs::is_regular_file(exact, ec)) {
        return exact.string();
    }
    const std::string wanted = lowerAscii(name);
    // A folder that can't be opened gives an end iterator through ec, so the loop is skipped.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (lowerAscii(entry.path().filename().string()) == wanted && entry.is_regular_file(ec)) {
            return entry.path().string();
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> programDataFile(std::string_view name) {
    // A separator or ".." would lead the search out of its folder.
    if (name.empty() || name.find_first_of("\\/:") != std::string_view::npos || name == "." ||
        name == "..") {
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::nullopt;
    }
    if (auto beside = fileIn(program.parent_path(), name)) {
        return beside;
    }
    const fs::path data = program.parent_path() / PLATFORM_DATA_FROM_PROGRAM / program.filename();
    return fileIn(data, name);
}

} // namespace platform
