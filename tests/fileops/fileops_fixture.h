// Running the library's file operations on the headless host: a folder tree under drive
// C:, the dialog's lists marked as a user would leave them, and the files read back.
#pragma once

#include "platform/scenario.h"
#include "win/windows.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace filedeck::testing {

namespace fs = std::filesystem;

inline void makeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes that tell one offset from another, so a block copied out of place shows.
inline std::string patternBytes(std::size_t n, unsigned seed = 1) {
    std::string bytes(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<char>((i * 31 + i / 997 + seed) & 0xFF);
    }
    return bytes;
}

inline void makeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// The line of a list box that shows the text, or -1.
inline int lineOf(HWND list, std::string_view text) {
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char line[400] = {};
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
        if (std::string_view(line).substr(0, text.size()) == text) {
            return i;
        }
    }
    return -1;
}

inline std::vector<std::string> linesOf(HWND list) {
    std::vector<std::string> lines;
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char line[400] = {};
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
        lines.emplace_back(line);
    }
    return lines;
}

// Selects the lines that begin with the texts, as ctrl+clicks would.
inline bool mark(HWND list, std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        const int line = lineOf(list, text);
        if (line < 0) {
            return false;
        }
        SendMessage(list, LB_SETSEL, TRUE, line);
    }
    return true;
}

// The centre of a list line on the screen.
inline POINT lineCentre(HWND list, int line) {
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&item));
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

// Adds the lines that begin with the texts to the selection by Ctrl+clicks, as a user
// would, so that the list tells its dialog each change.
inline bool ctrlClickLines(platform::Scenario& s, HWND list,
                           std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        const int line = lineOf(list, text);
        if (line < 0) {
            return false;
        }
        const POINT p = lineCentre(list, line);
        for (auto type : {platform::HostEventType::ButtonDown, platform::HostEventType::ButtonUp}) {
            platform::HostEvent e;
            e.type = type;
            e.x = p.x;
            e.y = p.y;
            e.button = 1;
            e.mods = platform::ModCtrl;
            s.inject(e);
        }
        s.runFor(300);
    }
    return true;
}

// The message boxes answered so far, as their trace lines.
inline std::vector<std::string> boxes(const platform::Scenario& s) {
    return s.traceMatching("msgbox: ");
}

inline bool anyLineHas(const std::vector<std::string>& lines, std::string_view text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Answers the open message box with a letter (Y, N, O, C, A, R, I) and lets the program go on.
inline void answer(platform::Scenario& s, char letter) {
    s.type(std::string(1, letter));
    s.runFor(1500);
}

} // namespace filedeck::testing
