// Small folder trees on the host for the listing and selector scenarios.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win/windows.h"

namespace filedeck::testing {

inline void makeFile(const std::filesystem::path& path, std::size_t bytes = 0) {
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// Under drive C:: DATA\SUB\deep.txt, DATA\a.idx and four files of the root, one of them with
// a long name.
inline void makeTree(const std::filesystem::path& c) {
    std::filesystem::create_directories(c / "DATA" / "SUB");
    makeFile(c / "web.idx", 484);
    makeFile(c / "web.bak", 242);
    makeFile(c / "readme", 10);
    makeFile(c / "Notes for 1997.txt", 3);
    makeFile(c / "DATA" / "a.idx");
    makeFile(c / "DATA" / "SUB" / "deep.txt");
}

// The lines of a list box, first to last.
inline std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    const auto n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[400] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

} // namespace filedeck::testing
