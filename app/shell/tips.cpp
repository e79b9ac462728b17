#include "shell/tips.h"

#include <array>

namespace vellory {

namespace {

constexpr std::array<std::string_view, kTipCount> kTips{
    "Web/E-Mail Address",
    "Read Index File",
    "Write Index File",
    "View Index or Item",
    "Print Index or Item",
    "Size of Index in Memory",
    "Klear Memory",
    "Input New WEB Page",
    "Modify an Item",
    "Find a WEB Page",
    "Sort Index in Memory",
    "Utilities",
    "About Vellory",
    "DOS Command Line",
    "To ClipBoard",
    "From Clipboard",
    "Help on Contents",
    "Load text",
    "Exit",
    "read only file",
    "hidden file",
    "system file",
    "disk name",
    "directory",
};

} // namespace

void rewindTips(ShellState& state) {
    state.tipPosition = 0;
}

std::string_view readNextTip(ShellState& state) {
    if (state.tipPosition < 0 || state.tipPosition >= kTipCount) {
        return {};
    }
    return kTips[static_cast<std::size_t>(state.tipPosition++)];
}

} // namespace vellory
